/*
 * Times work run by run with the performance counter and picks a median or percentile from the
 * collected times.
 */
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

namespace k3307::bench {

// Milliseconds of each run of `work`, which gets the run's number.
template <typename Work>
std::vector<double> TimeRuns(int runs, Work work) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    work(i);
    QueryPerformanceCounter(&end);
    times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  }
  return times;
}

// Takes the times by value, so sorting leaves the caller's order alone; needs at least one entry.
inline double Percentile(std::vector<double> times, double fraction) {
  std::sort(times.begin(), times.end());
  // Rounds to the nearest rank without interpolating: ten times at 0.5 give 4.5 + 0.5 = 5, the
  // sixth smallest.
  return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1) + 0.5)];
}

inline double Median(const std::vector<double>& times) { return Percentile(times, 0.5); }

}  // namespace k3307::bench
