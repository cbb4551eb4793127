// Speed and memory of a thirty-day schedule: recording five minutes every hour between 09:00 and 17:00 in
// three documents of the stand-in host, without and with the pod, tick by tick on the host's virtual clock.
#include "tests/schedule/HostedSchedule.h"

#include <psapi.h>

#include <chrono>
#include <cstdio>

namespace {

using namespace VexilHorolan;

// The outcome of one run; ticksPerSecond is measured in real time, while recordings and stopped
// describe what happened on the virtual clock.
struct Run {
    double ticksPerSecond;
    size_t recordings;
    bool stopped;
};

// Builds a new host for each call, so the run with the pod inherits nothing from the run without
// it. Building the documents and the plan stays outside the timed span, which covers RunUntil
// alone.
Run ThirtyDays(bool pod) {
    HostedSchedule host;
    for (int i = 0; i < 3; ++i) {
        DataDocument* document = host.NewDocument();
        if (pod)
            host.AttachPod(document);
    }
    if (pod)
        host.UsePod();
    ScheduleSettings& record = host.Plan(300, 3600, {0, 1, 2});
    record.slots[1].tx = 1;
    record.slots[2].tx = 2;
    record.useFromTo = true;
    record.fromTime = ZEL::Time::FromTimeOfDay(9, 0, 0);
    record.toTime = ZEL::Time::FromTimeOfDay(17, 0, 0);
    record.everyDay = false;
    record.forDays = 30;
    host.StartFromPanel();
    const auto start = std::chrono::steady_clock::now();
    host.RunUntil(L"2025-02-05 08:00:00");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t recordings = 0;
    // Recordings are counted from the host's log: among the lines asked for with "sampling: ",
    // those that contain " start " count one each.
    for (const std::string& line : host.Lines("sampling: ")) {
        if (line.find(" start ") != std::string::npos)
            ++recordings;
    }
    // IsRunning is asked after the virtual clock has reached its end, so stopped tells whether the
    // thirty-day limit ended the schedule by then.
    return {static_cast<double>(host.ticks) / seconds, recordings, !host.global->IsRunning()};
}

} // namespace

int main() {
    const Run plain = ThirtyDays(false);
    std::printf("ticks per second without the pod: %.0f\n", plain.ticksPerSecond);
    std::printf("recordings in thirty days without the pod: %zu%s\n", plain.recordings,
                plain.stopped ? "" : " (the schedule did not stop)");
    const Run pod = ThirtyDays(true);
    std::printf("ticks per second with the pod: %.0f\n", pod.ticksPerSecond);
    std::printf("recordings in thirty days with the pod: %zu%s\n", pod.recordings,
                pod.stopped ? "" : " (the schedule did not stop)");
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    // The peak belongs to the whole process and so spans both runs.
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
    // A schedule still running in either run makes the exit code 1.
    return plain.stopped && pod.stopped ? 0 : 1;
}
