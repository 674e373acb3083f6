// What a starting instance does, from its arguments and the instance lock.

#include "platform/instance/instance_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

TEST(InstanceStart, OnlyOneExactWordCounts) {
    const struct {
        std::vector<std::string> words;
        StartWord word;
    } cases[] = {
        {{}, StartWord::None},
        {{"Destroy"}, StartWord::Destroy},
        {{"Hide"}, StartWord::Hide},
        {{"hide"}, StartWord::None},
        {{"DESTROY"}, StartWord::None},
        {{"Destroy "}, StartWord::None},
        {{""}, StartWord::None},
        {{"Destroy", "Hide"}, StartWord::None},
        {{"Hide", "Hide"}, StartWord::None},
        {{"Show"}, StartWord::None},
    };
    for (const auto& c : cases) {
        // A word counts only when it is the sole argument and matches exactly, in case and
        // spacing. Two words, even the same word twice, count as none.
        EXPECT_EQ(ReadStartWord(c.words), c.word) << ::testing::PrintToString(c.words);
    }
    // Only Destroy starts without taking the lock.
    EXPECT_FALSE(TakesLock(StartWord::Destroy));
    EXPECT_TRUE(TakesLock(StartWord::Hide));
    EXPECT_TRUE(TakesLock(StartWord::None));
}

TEST(InstanceStart, PlanFollowsTheWordAndTheLock) {
    using enum StartAction;
    const struct {
        StartWord word;
        LockState lock;
        StartPlan plan;
    } cases[] = {
        {StartWord::None, LockState::Free, {Run, true}},
        {StartWord::Hide, LockState::Free, {Run, false}},
        {StartWord::Destroy, LockState::Free, {End, false}},
        {StartWord::None, LockState::Held, {SendShow, false}},
        {StartWord::Hide, LockState::Held, {SendShow, false}},
        {StartWord::Destroy, LockState::Held, {SendExit, false}},
        {StartWord::None, LockState::Unavailable, {RunUnguarded, true}},
        {StartWord::Hide, LockState::Unavailable, {RunUnguarded, false}},
        {StartWord::Destroy, LockState::Unavailable, {End, false}},
    };
    for (const auto& c : cases) {
        // A held lock hands the word over, with Hide sent as a show. Destroy never runs an
        // instance, and an unavailable lock runs unguarded. The flag is set only when no word was
        // given and this instance runs.
        EXPECT_EQ(PlanStart(c.word, c.lock), c.plan)
            << static_cast<int>(c.word) << " " << static_cast<int>(c.lock);
    }
}

}  // namespace
}  // namespace korvane
