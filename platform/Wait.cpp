#include "platform/Wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace quennet::platform {
namespace {

struct Interrupted {};

constexpr Duration kLongestInterval(std::numeric_limits<int>::max());

int clockSpeed = 1;
int dispatchDepth = 0;
std::optional<int> interruptibleDepth;
bool interruptPending = false;

void Dispatch(QEventLoop::ProcessEventsFlags flags)
{
    if (!interruptPending) {
        const QScopedValueRollback nested(dispatchDepth, dispatchDepth + 1);
        QCoreApplication::processEvents(flags);
    }
    if (interruptPending && interruptibleDepth == dispatchDepth)
        throw Interrupted();
}

// A nested wait may have used up the very event that the wait below it is about to sleep for.
void WakeOuterWait()
{
    if (dispatchDepth > 0)
        QAbstractEventDispatcher::instance()->wakeUp();
}

} // namespace

Duration Now()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration_cast<Duration>((Clock::now() - start) * clockSpeed);
}

void SetClockSpeed(int factor)
{
    clockSpeed = factor;
}

Duration FromSeconds(double seconds)
{
    const double milliseconds = std::clamp(seconds * 1000, 0.0, static_cast<double>(kLongestInterval.count()));
    return Duration(static_cast<Duration::rep>(milliseconds));
}

void StartTimer(QTimer& timer, Duration interval)
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.start((std::clamp(interval, Duration(0), kLongestInterval) + Duration(clockSpeed - 1)) / clockSpeed);
}

void ProcessMessages()
{
    Dispatch(QEventLoop::AllEvents);
    WakeOuterWait();
}

bool WaitUntil(const std::function<bool()>& done, std::optional<Duration> limit)
{
    QTimer alarm;
    alarm.setSingleShot(true);
    if (limit)
        StartTimer(alarm, *limit);

    const auto wake = qScopeGuard(WakeOuterWait);
    Dispatch(QEventLoop::AllEvents);
    while (!done()) {
        if (interruptPending || (limit && !alarm.isActive()))
            return false;
        Dispatch(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void WaitFor(Duration duration)
{
    WaitUntil([] { return false; }, duration);
}

bool RunInterruptibly(const std::function<void()>& work)
{
    const QScopedValueRollback<std::optional<int>> scope(interruptibleDepth, dispatchDepth);
    const auto reset = qScopeGuard([] { interruptPending = false; });
    try {
        work();
        return true;
    } catch (const Interrupted&) {
        return false;
    }
}

void Interrupt()
{
    interruptPending = true;
    WakeOuterWait();
}

} // namespace quennet::platform
