#include "installation/script/MessageStatements.h"

#include "installation/script/MiscUtils.h"
#include "platform/Text.h"

namespace quennet {

void ScriptShowMessage(Feedback& feedback, const std::string& argument)
{
    const auto bracket = argument.find('[');
    const std::string text = argument.substr(0, bracket);
    std::string pause = bracket == std::string::npos ? "" : argument.substr(bracket + 1);
    pause = pause.substr(0, pause.find(']'));

    const auto helpMark = text.find("&&");
    feedback.Report(0, platform::Trim(text.substr(0, helpMark)));
    if (helpMark != std::string::npos)
        feedback.ShowHelpLine(platform::Trim(text.substr(helpMark + 2)));
    if (const double seconds = IsDecimal(pause) ? StrToReal(pause) : 0; seconds > 0)
        WaitSeconds(seconds);
}

} // namespace quennet
