// A printed page as it goes to the print queue: the job's bytes and lp's
// arguments, and the page's lines read back from a job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sky::platform {

// Text (the default) lets the print system render the page for whatever
// printer the queue drives; raw is for a printer that takes the PC
// character set itself.
enum class PrintForm { text, raw };

// The job for a page of code page 437 lines. Text: each line in UTF-8 (the
// screen's table) ended by LF, then the form feed. Raw: the lines as they
// are, ended by CR LF, then a line holding the form feed.
std::string printJob(const std::vector<std::string>& lines, PrintForm form);

// The page's code page 437 lines back from a job of that form; empty when
// the job does not end with the form feed as printJob() ends it.
std::vector<std::string> printJobLines(std::string_view job, PrintForm form);

// lp's argument list: lp -s, the form's document option, then one `-o WORD`
// for each blank-separated word of extraOptions. No shell sees any of it.
std::vector<std::string> lpArguments(PrintForm form, std::string_view extraOptions);

}  // namespace sky::platform
