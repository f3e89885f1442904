// Starts a program many times, one after the other, each with standard input and output on
// /dev/null, and prints the wall time the starts took and the processor time of the started
// programs, in seconds: a start measured many times over in one run, so that the run lasts long
// enough for the clock and the machine's noise to matter little (bench/startup.py).
// Usage: starts COUNT PROGRAM   (exits 1 when a start fails or a program ends with status not 0)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

double Seconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (count <= 0) {
    std::fprintf(stderr, "usage: starts COUNT PROGRAM\n");
    return 2;
  }
  const int null = open("/dev/null", O_RDWR);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, null, 0);
  posix_spawn_file_actions_adddup2(&actions, null, 1);
  char* child_argv[] = {argv[2], nullptr};
  double processor = 0;
  timespec begin, end;
  clock_gettime(CLOCK_MONOTONIC, &begin);
  for (long i = 0; i < count; ++i) {
    pid_t child;
    int status;
    rusage usage;
    if (posix_spawn(&child, argv[2], &actions, nullptr, child_argv, environ) != 0 ||
        wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "starts: %s failed\n", argv[2]);
      return 1;
    }
    processor += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  std::printf("%.6f %.6f\n", Seconds(end) - Seconds(begin), processor);
  return 0;
}
