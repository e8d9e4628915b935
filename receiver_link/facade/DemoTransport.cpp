#include "receiver_link/facade/DemoTransport.h"

#include "receiver_link/common/ToppyWrap_Utils.h"

namespace quennet {

bool DemoTransport::StartCopy(const std::string&, const std::string&)
{
    SimulatedPercent_ = 0;
    return true;
}

int DemoTransport::GetCopyProgress()
{
    SimulatedPercent_ += 10;
    Delay(0.2);
    Transfer_.TransferDone = SimulatedPercent_ >= 100;
    return SimulatedPercent_;
}

} // namespace quennet
