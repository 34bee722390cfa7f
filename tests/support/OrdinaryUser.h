#pragma once
// A case about permissions run by an ordinary user, as a user's desktop runs the program: the
// administrator (whom CI and most machines run the tests as) writes a read-only folder or file all
// the same, so such a case proves nothing there.
//
// The case is run again, whole (fixture included), by a new process of the test program that
// dropped to the user and group 65534 (nobody, nogroup) before it started; its temporary folders are
// then that user's own. Its output goes with the run's; a failure in it fails the case here.
//
//     TEST_F(Fixture, AFolderThatCannotBeWritten...) {
//         tv::test::alsoAsOrdinaryUser(); // and the body below runs here too
//         ...
//     }
// Run by an ordinary user already, it simply lets the body run.
//
// A case that the administrator prepares (a file of another user's) hands its folder over with
// giveToOrdinaryUser() and runs the user's part in asOrdinaryUser(), a forked child of the test that
// dropped to that user.

#include <QString>

#include <functional>

namespace tv::test {

// The user and group the case is run again as.
inline constexpr unsigned kOrdinaryUserId = 65534;

// Whether this process runs as an ordinary user (not the administrator).
bool runsAsOrdinaryUser();

// As the administrator: runs the current case again as the ordinary user, adding a failure when it
// fails there. As an ordinary user: does nothing.
void alsoAsOrdinaryUser();

// As the administrator: makes `folder`, everything in it and the folders that lead to it below the
// system's temporary folder the ordinary user's, who may then read and write there as its owner.
// false when it could not. As an ordinary user: does nothing and returns true.
bool giveToOrdinaryUser(const QString &folder);

// Drops this process (a forked child of the test's) to the ordinary user; false when it could not.
bool dropToOrdinaryUser();

// Runs `body` as the ordinary user: as the administrator, in a forked child of this process that
// dropped to that user first (its failures are told by the child and count here as one failure);
// as an ordinary user, here and now.
void asOrdinaryUser(const std::function<void()> &body);

} // namespace tv::test
