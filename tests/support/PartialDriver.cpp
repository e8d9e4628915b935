// A driver that claims to have a receiver and lacks everything that would be needed to talk to it.

#include "receiver_link/usb/tfdriver.h"

int32_t StartPnpNotice(TfWindow)
{
    return true;
}
