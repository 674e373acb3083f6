#include "cli/instance_route.h"

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <string_view>

#include "configuration/printable_text.h"
#include "platform/instance_client.h"
#include "platform/process_paths.h"

namespace korvane::cli {

namespace {

// The reply's text comes from another process: every line is printed with its control
// characters escaped.
void PrintLines(std::ostream& out, std::string_view text, std::string_view prefix) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out << prefix << PrintableText(text.substr(0, end)) << "\n";
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

int ExitStatus(ReplyOutcome outcome) {
    switch (outcome) {
        case ReplyOutcome::Done:
            return ExitOk;
        case ReplyOutcome::NoReceiver:
            return ExitNoReceiver;
        default:
            return ExitRefused;
    }
}

CommandExchange Ask(const CommandRequest& request) {
    // The local socket needs an application object; the verb makes its own later.
    static int argc = 1;
    static char name[] = "korvanectl";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    return AskRunningInstance(request);
}

}  // namespace

std::optional<int> RunInRunningProgram(CliContext& context, CommandRequest request) {
    if (context.options.simulate || context.options.trace) return std::nullopt;
    request.settingsFolder = ComparableFolder(ProcessPaths(context.options.dir).settingsDir);
    if (!IsWellFormed(request)) return std::nullopt;
    const CommandExchange exchange = Ask(request);
    if (exchange.result == CommandHandOver::NotRunning) return std::nullopt;
    if (exchange.result == CommandHandOver::NoAnswer) {
        context.err << "korvanectl: the running korvane took the request but did not answer, "
                       "so whether it was carried out is not known (a korvane older than this "
                       "korvanectl takes no requests: restart it)\n";
        return ExitRefused;
    }
    const CommandReply& reply = exchange.reply;
    if (reply.outcome == ReplyOutcome::OtherFolder) return std::nullopt;
    PrintLines(context.out, reply.output, "");
    PrintLines(context.err, reply.error, "korvanectl: ");
    return ExitStatus(reply.outcome);
}

}  // namespace korvane::cli
