#pragma once
// The results of tarnc grade: a line per submission on standard output and
// a CSV file with a row per submission for a spreadsheet.

#include <string>
#include <vector>

#include "tools/tarnc/grading.h"

namespace tarnc {

// file, passed of total, the instructions of all runs, and remarks: the
// compile error, or the cases that halted and those that failed.
std::string GradeTable(size_t caseCount, const std::vector<SubmissionGrade>& grades);

// Columns: file, compiled ("yes" or the compile error), passed, total,
// failed (the names of the cases that did not pass, all of them when it does
// not compile), halts (each halted
// case with its halt message and statement), instructions (of all runs),
// then one per case: the instructions of that run.
std::string GradeCsv(const std::vector<TestCase>& cases,
                     const std::vector<SubmissionGrade>& grades);

}  // namespace tarnc
