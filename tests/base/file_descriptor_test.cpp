// The file descriptor's owner closes what it holds exactly once: when it goes
// out of scope, when it takes another descriptor, or when it is closed now;
// never after it moved the descriptor on or released it.

#include "base/file_descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace base {
namespace {

bool isOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

// A fresh descriptor: one end of a pipe whose other end is closed at once.
int openDescriptor() {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    close(ends[1]);
    return ends[0];
}

struct OwnerCase {
    const char* name;
    // Does something to an owner of `fd` and returns whether `fd` must still
    // be open at the end of the scope the owner lived in.
    std::function<bool(FileDescriptor& owner, int fd)> act;
    bool openInScope; // whether `fd` is still open right after act()
};

void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.name;
}

const OwnerCase kOwnerCases[] = {
    {"ClosesWhenItGoesOutOfScope", [](FileDescriptor&, int) { return false; }, true},
    {"ClosesNowOnceAndNotAgain",
     [](FileDescriptor& owner, int) {
         EXPECT_TRUE(owner.closeNow());
         EXPECT_EQ(owner.get(), -1);
         EXPECT_FALSE(owner.closeNow()) << "nothing is left to close";
         return false;
     },
     false},
    {"ReleaseGivesTheDescriptorUpWithoutClosing",
     [](FileDescriptor& owner, int fd) {
         EXPECT_EQ(owner.release(), fd);
         EXPECT_EQ(owner.get(), -1);
         return true;
     },
     true},
    {"ResetClosesTheOldDescriptor",
     [](FileDescriptor& owner, int) {
         owner.reset();
         return false;
     },
     false},
    {"ResetToTheSameDescriptorKeepsItOpen",
     [](FileDescriptor& owner, int fd) {
         owner.reset(fd);
         return false;
     },
     true},
    {"MovingOnKeepsItOpenUntilTheNewOwnerGoes",
     [](FileDescriptor& owner, int fd) {
         {
             FileDescriptor moved(std::move(owner));
             EXPECT_EQ(moved.get(), fd);
             EXPECT_EQ(owner.get(), -1);
         }
         EXPECT_FALSE(isOpen(fd)) << "the new owner closed it";
         return false;
     },
     false},
    {"MoveAssignmentClosesWhatTheTargetHeld",
     [](FileDescriptor& owner, int fd) {
         FileDescriptor other(openDescriptor());
         const int held = other.get();
         other = std::move(owner);
         EXPECT_FALSE(isOpen(held));
         EXPECT_EQ(other.get(), fd);
         EXPECT_TRUE(isOpen(fd));
         owner = std::move(other); // back, so that the scope's end closes it
         return false;
     },
     true},
    {"SelfMoveAssignmentKeepsIt",
     [](FileDescriptor& owner, int fd) {
         FileDescriptor& alias = owner;
         owner = std::move(alias);
         EXPECT_EQ(owner.get(), fd);
         return false;
     },
     true},
};

class Owner : public testing::TestWithParam<OwnerCase> {};

TEST_P(Owner, ClosesItsDescriptorExactlyOnce) {
    const OwnerCase& c = GetParam();
    const int fd = openDescriptor();
    ASSERT_GE(fd, 0);
    bool openAfterScope = false;
    {
        FileDescriptor owner(fd);
        openAfterScope = c.act(owner, fd);
        EXPECT_EQ(isOpen(fd), c.openInScope);
    }
    EXPECT_EQ(isOpen(fd), openAfterScope);
    if (openAfterScope) close(fd);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, Owner, testing::ValuesIn(kOwnerCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FileDescriptor, AFailedOpenOwnsNothing) {
    FileDescriptor none(open("/nonexistent/file", O_RDONLY));
    EXPECT_EQ(none.get(), -1);
    EXPECT_FALSE(none.closeNow());
    FileDescriptor empty;
    EXPECT_EQ(empty.get(), -1);
}

TEST(FileDescriptor, NeverThrows) {
    static_assert(noexcept(FileDescriptor(3)));
    static_assert(std::is_nothrow_destructible_v<FileDescriptor>);
    static_assert(std::is_nothrow_move_constructible_v<FileDescriptor>);
    static_assert(std::is_nothrow_move_assignable_v<FileDescriptor>);
    static_assert(!std::is_copy_constructible_v<FileDescriptor>);
    static_assert(!std::is_copy_assignable_v<FileDescriptor>);
}

} // namespace
} // namespace base
