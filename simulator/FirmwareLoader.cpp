// Plays the firmware loader: it records the file that it was given and flashes nothing.

#include "simulator/Settings.h"

#include <iostream>

int main(int argc, char* argv[])
{
    std::error_code error;
    if (argc != 2 || !std::filesystem::is_regular_file(argv[1], error)) {
        std::cerr << "usage: TFDN_USB.exe FIRMWARE_FILE\n";
        return 2;
    }
    std::cout << "Simulated firmware loader: no receiver is flashed with " << argv[1] << '\n';
    return simulator::Settings::FromEnvironment().Trace(std::string("firmware ") + argv[1]) ? 0 : 1;
}
