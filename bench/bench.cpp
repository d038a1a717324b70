// The benchmark: converts each program several times and prints, per size,
// the median wall time, the throughput and the peak memory of portel, next to
// the median time of `wc -w` on the same file (one pass over the bytes), and
// then the three targets: linear growth, throughput, memory. Every run
// writes OUTPUT.zq anew.
//   portel-bench RUNS PORTEL OUTPUT.zq PROGRAM.pas ...
// PROGRAM files are given from the smallest to the largest.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds;
  long peak_kb;
};

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Runs the command with its standard output thrown away and its standard
// error in the file `errors`; a failed run ends the benchmark.
Run run(const std::vector<std::string>& command, const std::string& errors) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  double start = now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (err >= 0) dup2(err, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "portel-bench: %s failed (see %s)\n", command[0].c_str(), errors.c_str());
    std::exit(1);
  }
  return {now() - start, usage.ru_maxrss};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Row {
  double megabytes, portel, wc, peak_mb;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("use: portel-bench RUNS PORTEL OUTPUT.zq PROGRAM.pas ...\n", stderr);
    return 1;
  }
  int runs = std::max(1, std::atoi(argv[1]));
  std::string portel = argv[2], output = argv[3], errors = output + ".err";
  std::vector<Row> rows;
  std::printf("%9s %10s %8s %9s %8s %10s %8s\n", "size MB", "portel ms", "MB/s", "peak MB", "peak/in", "wc -w ms",
              "/ wc -w");
  for (int i = 4; i < argc; i++) {
    struct stat st{};
    if (stat(argv[i], &st) != 0) {
      std::fprintf(stderr, "portel-bench: can't read %s\n", argv[i]);
      return 1;
    }
    Row row{st.st_size / 1048576.0, 0, 0, 0};
    std::vector<double> portel_times, wc_times, peaks;
    for (int r = 0; r < runs; r++) {
      // Each run writes a new file. Replacing the one the run before wrote
      // would time the freeing of its blocks too, which a disk mounted to
      // discard freed blocks makes a wait of milliseconds.
      unlink(output.c_str());
      Run p = run({portel, "+silent", "+Large", "l=", argv[i], output}, errors);
      portel_times.push_back(p.seconds);
      peaks.push_back(p.peak_kb / 1024.0);
      struct stat e{};
      if (r == 0 && stat(errors.c_str(), &e) == 0 && e.st_size > 0)
        std::fprintf(stderr, "portel-bench: portel reported diagnostics on %s (see %s)\n", argv[i], errors.c_str());
      wc_times.push_back(run({"wc", "-w", argv[i]}, "/dev/null").seconds);
    }
    row.portel = median(portel_times);
    row.wc = median(wc_times);
    row.peak_mb = median(peaks);
    rows.push_back(row);
    std::printf("%9.2f %10.1f %8.1f %9.1f %8.1f %10.1f %8.2f\n", row.megabytes, row.portel * 1e3,
                row.megabytes / row.portel, row.peak_mb, row.peak_mb / row.megabytes, row.wc * 1e3, row.portel / row.wc);
  }
  unlink(output.c_str());

  const Row& small = rows.front();
  const Row& large = rows.back();
  double growth = (large.portel / large.megabytes) / (small.portel / small.megabytes);
  double throughput = large.megabytes / large.portel;
  double memory = large.peak_mb / large.megabytes;
  auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
  std::printf("\ntime per MB, largest over smallest: %.2f (target at most 1.5: %s)\n", growth, verdict(growth <= 1.5));
  std::printf("throughput of the largest: %.1f MB/s (target at least 50: %s)\n", throughput, verdict(throughput >= 50));
  std::printf("peak memory of the largest: %.1f times its size (target below 10: %s)\n", memory, verdict(memory < 10));
  return 0;
}
