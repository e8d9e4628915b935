#include "installation/run/LogFile.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <iostream>

namespace quennet {
namespace {

std::string LogFileName(std::string title)
{
    const auto isForbidden = [](char c) {
        return static_cast<unsigned char>(c) < ' ' || platform::Contains("<>:\"/\\|?*", {&c, 1});
    };
    std::ranges::replace_if(title, isForbidden, '_');
    return title + "_log.txt";
}

} // namespace

void BeginLog(platform::Log& log, const std::string& title)
{
    log.Add("Log file for  " + title);
    log.Add("This line is replaced by time/date when contents are saved");
}

void LogLine(platform::Log& log, int level, const std::string& text)
{
    log.Add(std::string(level >= 1 && level <= 5 ? static_cast<std::size_t>(level) : 0, '\t') + text);
}

void SaveLog(RunState& state, platform::Log& log, const std::string& title)
{
    const std::string& dir = state.LogDir;
    const std::string path =
        (dir.empty() || dir.ends_with('\\') ? dir : platform::Trim(dir) + '\\') + LogFileName(title);

    log.Replace(1, "Finished @ " + TimeText() + " on " + DateText());
    std::string text;
    for (const std::string& line : log.Lines())
        text += line + "\r\n";
    if (!platform::WriteFile(path, platform::ToUtf8(text))) {
        std::cerr << "Quennet: the log could not be saved as " << platform::ToUtf8(path) << '\n';
        state.IoErrorPending = true;
    }
}

std::string TimeText()
{
    // Only the long format has seconds, and it names the time zone as well.
    const QLocale locale = QLocale::system();
    const QString format = locale.timeFormat(QLocale::LongFormat).remove("(t)").remove('t').trimmed();
    return locale.toString(QTime::currentTime(), format).toStdString();
}

std::string DateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

} // namespace quennet
