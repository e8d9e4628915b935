#include "platform/Gunzip.h"

#define ZLIB_CONST
#include <zlib.h>

namespace quennet::platform {

Gunzip::Gunzip(ByteSink output) : Output_(std::move(output)), Stream_(std::make_unique<z_stream>())
{
    // Should this fail, so does every inflate.
    constexpr int kDetectHeader = 32;
    inflateInit2(Stream_.get(), MAX_WBITS + kDetectHeader);
}

Gunzip::~Gunzip()
{
    inflateEnd(Stream_.get());
}

bool Gunzip::Write(std::string_view block)
{
    z_stream& stream = *Stream_;
    stream.next_in = reinterpret_cast<const Bytef*>(block.data());
    stream.avail_in = static_cast<uInt>(block.size());
    // The trailer comes after all of the output, so nothing is still held back once the input is used up for good.
    while (stream.avail_in > 0) {
        // One gzip stream may follow another.
        if (Complete_)
            inflateReset(&stream);

        char plain[kBlockSize];
        stream.next_out = reinterpret_cast<Bytef*>(plain);
        stream.avail_out = sizeof plain;
        const int result = inflate(&stream, Z_NO_FLUSH);
        Complete_ = result == Z_STREAM_END;
        if ((result != Z_OK && !Complete_) || !Output_({plain, sizeof plain - stream.avail_out}))
            return false;
    }
    return true;
}

} // namespace quennet::platform
