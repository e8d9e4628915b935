#pragma once

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

/// The one place that waits and timers take their time from. Main thread only.
namespace quennet::platform {

using Duration = std::chrono::milliseconds;

/// A monotonic clock.
Duration Now();
/// Makes the clock, and with it every wait and timer, run `factor` times as fast. Set it before anything waits.
void SetClockSpeed(int factor);
/// Cut to whole milliseconds, and held between zero and the longest interval that a timer takes.
Duration FromSeconds(double seconds);
void StartTimer(QTimer& timer, Duration interval);

/// Handles the events that are pending.
void ProcessMessages();
/// Handles events, sleeping between them, until `done` holds (true) or `limit` is up (false). Pending events are
/// handled at least once. Only an event can end the sleep, so `done` must be something that an event brings about.
bool WaitUntil(const std::function<bool()>& done, std::optional<Duration> limit = std::nullopt);
void WaitFor(Duration duration);

/// Runs `work` to its end (true), or until `Interrupt` is called (false).
///
/// An interruption unwinds `work` from the wait that it is in, with an exception that is no `std::exception`. The waits
/// of event handlers above that one merely end early, so the exception never crosses Qt's event dispatch.
[[nodiscard]] bool RunInterruptibly(const std::function<void()>& work);
void Interrupt();

} // namespace quennet::platform
