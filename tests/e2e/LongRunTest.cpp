// A long run: two thousand frames, each one seen presented, with the program's resident memory
// and open file descriptors sampled from /proc along the way. Every frame creates and destroys
// two text textures, so anything kept per frame would show as steady growth.
#include "RunningProgramTest.h"

#include "ProcStatus.h"

#include <csignal>
#include <vector>

namespace {

constexpr int kFrames = 2000;
// Samples start once the GL driver has settled: its first frames allocate caches for good.
constexpr int kSampleFrames[] = {200, 800, 1400, kFrames};
// Room for allocator noise; a leak of even one small texture per frame would be megabytes.
constexpr long kAllowedResidentGrowthKiB = 1024;
constexpr int kAllowedDescriptorGrowth = 0;

struct Sample {
    int frame = 0;
    long residentKiB = 0;
    int descriptors = 0;
};

} // namespace

using LongRunTest = RunningProgramTest;

TEST_F(LongRunTest, RunsTwoThousandFramesWithFlatMemoryAndDescriptorsThenEndsOnSigterm)
{
    const pid_t pid = session.Program().Pid();
    std::vector<Sample> samples;
    std::size_t next = 0;
    // Each redraw seen is a frame presented after the previous one was seen: at least kFrames.
    for (int frame = 1; frame <= kFrames; ++frame) {
        ASSERT_TRUE(Redrawn()) << "frame " << frame;
        if (frame == kSampleFrames[next]) {
            const std::optional<long> resident = ProcStatus::ResidentKiB(pid);
            const std::optional<int> descriptors = ProcStatus::OpenDescriptors(pid);
            ASSERT_TRUE(resident && descriptors);
            samples.push_back({frame, *resident, *descriptors});
            ++next;
        }
    }
    for (const Sample& sample : samples) {
        RecordProperty("frame" + std::to_string(sample.frame),
                       std::to_string(sample.residentKiB) + " KiB resident, " +
                           std::to_string(sample.descriptors) + " descriptors");
        SCOPED_TRACE(::testing::Message() << "frame " << sample.frame);
        EXPECT_LE(sample.residentKiB - samples.front().residentKiB, kAllowedResidentGrowthKiB);
        EXPECT_LE(sample.descriptors - samples.front().descriptors, kAllowedDescriptorGrowth);
    }

    session.Program().Signal(SIGTERM);
    const ChildProcess::Exit exit = session.Program().Wait(kQuitTimeout);
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(session.Program().Err(), "");
}
