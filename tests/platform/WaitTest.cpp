/*
 * Checks that waits last their time, survive nesting, hold overlong durations and can be
 * interrupted.
 */
#include "platform/Wait.h"
#include "tests/support/Support.h"

#include <QTimer>

namespace quennet::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;

TEST(Wait, SleepsBetweenEventsAndLastsItsWholeTime)
{
    int looks = 0;
    const Duration start = Now();
    EXPECT_FALSE(WaitUntil([&] { return ++looks < 0; }, 10s));
    EXPECT_GE(Now() - start, 10s);
    // A wait that polled without sleeping would look far more often.
    EXPECT_LT(looks, 10);
}

TEST(Wait, EndsAlthoughANestedWaitUsedUpItsAlarm)
{
    // This wait outlasts the outer one, whose alarm therefore goes off inside it.
    QTimer::singleShot(0, [] { WaitFor(2s); });
    EXPECT_FALSE(WaitUntil([] { return false; }, 1s));
}

TEST(Wait, ATimeTooLongForATimerIsHeldAtTheLongest)
{
    EXPECT_EQ(FromSeconds(1e300).count(), 2147483647);
    QTimer timer;
    // The sum is beyond the largest int, which is the limit of a QTimer's interval.
    StartTimer(timer, FromSeconds(1e300) + 50ms);
    EXPECT_GT(timer.remainingTime(), 2147483647 / kClockSpeed - 100'000);
}

TEST(Wait, AnInterruptionEndsTheHandlersWaitsAndUnwindsOnlyTheWork)
{
    Lines events;
    QTimer::singleShot(0, [&] {
        // Queued, so it runs inside the handler's own wait.
        QTimer::singleShot(0, Interrupt);
        WaitUntil([] { return false; });
        events.emplace_back("handler returned");
    });
    EXPECT_FALSE(RunInterruptibly([&] {
        WaitUntil([] { return false; });
        events.emplace_back("work went on");
    }));
    EXPECT_THAT(events, ElementsAre("handler returned"));
    // The earlier interruption must not carry over into a new run.
    EXPECT_TRUE(RunInterruptibly(ProcessMessages));
}

} // namespace
} // namespace quennet::test
