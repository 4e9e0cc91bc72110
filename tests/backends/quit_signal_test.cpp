// Closing the desktop game from outside: SIGTERM and SIGINT end it while a message box holds its
// loop, and the box's own process goes with it; once the box is answered, a quit signal is SDL's
// quit event again, which the loop reads. Each case runs in a child process that stands in for
// the game, with SDL's signal handling as the game has it, and a grandchild that stands in for
// SDL's message box (forked, and waited for, as SDL's X11 box is). This test process adopts the
// orphaned box, so it sees how the box ended.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "backends/sdl/desktop_shell.h"

namespace {

constexpr int kSawQuitEvent = 42;

// Waits for `pid`, however long it takes; its wait status.
int status_of(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
  return status;
}

// `pid`'s wait status, or nothing (and then it is killed) when it is still running after a
// limit far beyond what ending takes: a game that ignores the signal fails instead of hanging.
std::optional<int> ended(pid_t pid) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(pid, SIGKILL);
      status_of(pid);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// The game's side: SDL's handlers installed, a box shown that waits for an answer until told
// (by a byte on `answer`), the box's pid reported on `report`. After the box, it waits for SDL's
// quit event.
[[noreturn]] void play_game(int report, int answer) {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) _exit(1);
  sdl::while_dialog_shows([&] {
    const pid_t box = ::fork();
    if (box == 0) {
      char byte = 0;
      while (::read(answer, &byte, 1) < 0 && errno == EINTR) {
      }
      _exit(0);
    }
    (void)!::write(report, &box, sizeof box);
    return status_of(box) == 0 ? 0 : -1;
  });
  (void)!::write(report, &report, sizeof report);  // the box is answered and closed
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) _exit(kSawQuitEvent);
    }
    SDL_Delay(5);
  }
}

TEST(QuitSignalTest, AQuitSignalClosesTheGameWithItsMessageBoxOpenOrAnswered) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (int sig : {SIGTERM, SIGINT}) {
    for (bool answered : {false, true}) {
      SCOPED_TRACE(testing::Message() << strsignal(sig) << (answered ? ", box answered" : ""));
      int report[2], answer[2];
      ASSERT_EQ(::pipe(report), 0);
      ASSERT_EQ(::pipe(answer), 0);
      const pid_t game = ::fork();
      ASSERT_GE(game, 0);
      if (game == 0) play_game(report[1], answer[0]);
      pid_t box = 0;
      ASSERT_EQ(::read(report[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
      if (answered) {
        ASSERT_EQ(::write(answer[1], "y", 1), 1);
        int closed = 0;
        ASSERT_EQ(::read(report[0], &closed, sizeof closed), static_cast<ssize_t>(sizeof closed));
      }
      ASSERT_EQ(::kill(game, sig), 0);
      const std::optional<int> game_status = ended(game);
      const std::optional<int> box_status = answered ? 0 : ended(box);  // adopted by this process
      ASSERT_TRUE(game_status) << "the game kept running";
      ASSERT_TRUE(box_status) << "the message box outlived the game";
      if (answered) {
        EXPECT_TRUE(WIFEXITED(*game_status) && WEXITSTATUS(*game_status) == kSawQuitEvent)
            << "status " << *game_status;
      } else {
        EXPECT_TRUE(WIFSIGNALED(*game_status) && WTERMSIG(*game_status) == sig)
            << "status " << *game_status;
        // Killed with the game, or (forked just as the game died) gone on finding it gone.
        EXPECT_TRUE((WIFSIGNALED(*box_status) && WTERMSIG(*box_status) == SIGKILL) ||
                    (WIFEXITED(*box_status) && WEXITSTATUS(*box_status) == 1))
            << "box status " << *box_status;
      }
      for (int fd : {report[0], report[1], answer[0], answer[1]}) ::close(fd);
    }
  }
}

}  // namespace
