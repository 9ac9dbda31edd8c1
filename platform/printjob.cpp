#include "platform/printjob.h"

#include "text/cp437.h"

namespace sky::platform {

namespace {

std::string_view lineEnd(PrintForm form) { return form == PrintForm::raw ? "\r\n" : "\n"; }
std::string_view pageEnd(PrintForm form) { return form == PrintForm::raw ? "\f\r\n" : "\f"; }

}  // namespace

std::string printJob(const std::vector<std::string>& lines, PrintForm form) {
    std::string job;
    for (const std::string& l : lines) {
        job += form == PrintForm::raw ? l : text::toUtf8(l);
        job += lineEnd(form);
    }
    job += pageEnd(form);
    return job;
}

std::vector<std::string> printJobLines(std::string_view job, PrintForm form) {
    std::vector<std::string> lines;
    const std::string_view end = pageEnd(form), eol = lineEnd(form);
    if (job.size() < end.size() || job.substr(job.size() - end.size()) != end) return lines;
    job.remove_suffix(end.size());
    while (!job.empty()) {
        std::size_t n = job.find(eol);
        if (n == std::string_view::npos) return {};  // a last line without its end
        std::string_view l = job.substr(0, n);
        lines.push_back(form == PrintForm::raw ? std::string(l) : text::fromUtf8(l));
        job.remove_prefix(n + eol.size());
    }
    return lines;
}

std::vector<std::string> lpArguments(PrintForm form, std::string_view extraOptions) {
    std::vector<std::string> args{"lp", "-s", "-o", form == PrintForm::raw ? "raw" : "document-format=text/plain"};
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::size_t at = 0;
    while ((at = extraOptions.find_first_not_of(blanks, at)) != std::string_view::npos) {
        std::size_t stop = extraOptions.find_first_of(blanks, at);
        if (stop == std::string_view::npos) stop = extraOptions.size();
        args.emplace_back("-o");
        args.emplace_back(extraOptions.substr(at, stop - at));
        at = stop;
    }
    return args;
}

}  // namespace sky::platform
