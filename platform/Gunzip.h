#pragma once

#include "platform/FileStreams.h"

#include <memory>

struct z_stream_s;

namespace quennet::platform {

/// Undoes gzip on a stream of blocks. libcurl can do that too, but does not tell when the stream was cut short.
class Gunzip {
public:
    explicit Gunzip(ByteSink output);
    ~Gunzip();

    /// False when the data is damaged or the output refuses.
    [[nodiscard]] bool Write(std::string_view block);
    /// Whether the stream has come to its end, with its check value right.
    bool IsComplete() const { return Complete_; }

private:
    ByteSink Output_;
    std::unique_ptr<z_stream_s> Stream_;
    bool Complete_ = false;
};

} // namespace quennet::platform
