/*
 * Hands a korvanectl request to a running korvane that works on the same settings folder, or tells
 * the caller to do the work itself. RunInRunningProgram tries to claim the folder's lock; while
 * another process holds it, the callback sends the request to the owner's local socket, and the
 * claim's result chooses between working locally, printing the owner's reply or refusing. When the
 * lock cannot be used, it asks a running instance of this user directly. Replies are printed line
 * by line, and their outcome becomes the exit status.
 */
#include "cli/instance_route.h"

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <string_view>

#include "configuration/printable_text.h"
#include "platform/core/process_paths.h"
#include "platform/instance/folder_owner.h"
#include "platform/instance/instance_client.h"

namespace korvane::cli {

namespace {

// The reply's text comes from another process: every line is printed with its control
// characters escaped.
void PrintLines(std::ostream& out, std::string_view text, std::string_view prefix) {
    // Splits at newlines: "a\nb" prints two lines, a trailing newline adds no empty line, and
    // empty text prints nothing.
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
        // Every outcome but Done and NoReceiver is a refusal.
        default:
            return ExitRefused;
    }
}

// The local socket needs an application object; the verb makes its own later.
std::unique_ptr<QCoreApplication> SocketApplication() {
    // Static, because QCoreApplication keeps references to argc and argv for its lifetime; no
    // second application is made while one exists.
    static int argc = 1;
    static char name[] = "korvanectl";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Whether the exchange reached the program that works on the sender's files.
bool ReachedOwner(const CommandExchange& exchange) {
    // A request taken without an answer still counts as reached; an answer saying the other
    // process works on another folder does not.
    return exchange.result == CommandHandOver::NoAnswer ||
           (exchange.result == CommandHandOver::Answered &&
            exchange.reply.outcome != ReplyOutcome::OtherFolder);
}

int PrintExchange(CliContext& context, const CommandExchange& exchange) {
    if (exchange.result == CommandHandOver::NoAnswer) {
        context.err << "korvanectl: the running korvane took the request but did not answer, "
                       "so whether it was carried out is not known (a korvane older than this "
                       "korvanectl takes no requests: restart it)\n";
        return ExitRefused;
    }
    const CommandReply& reply = exchange.reply;
    if (reply.outcome == ReplyOutcome::NotCarriedOut) {
        context.err << "korvanectl: the running korvane was too busy to read the request; it "
                       "was not carried out: try again\n";
        return ExitRefused;
    }
    PrintLines(context.out, reply.output, "");
    PrintLines(context.err, reply.error, "korvanectl: ");
    return ExitStatus(reply.outcome);
}

}  // namespace

std::optional<int> RunInRunningProgram(CliContext& context, CommandRequest request) {
    const std::filesystem::path folder = ProcessPaths(context.options.dir).settingsDir;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // --simulate and --trace need korvanectl's own link, so such requests are never routed and
    // only wait for the folder's lock.
    const bool ownLink = context.options.simulate || context.options.trace;
    request.settingsFolder = ComparableFolder(folder);
    const bool routed = !ownLink && IsWellFormed(request);
    // The application lives only until this function returns, before the verb makes its own.
    const auto application = routed ? SocketApplication() : nullptr;
    CommandExchange exchange;
    const FolderClaimResult claim = ClaimFolder(
        context.folderLock, folder,
        [&](const FolderOwner& owner) {
            // Run for the folder's owner: an owner without a socket, or a request that is not
            // routed, is not asked.
            if (!routed || owner.socketPath.empty()) return false;
            exchange =
                SendCommandRequest(QString::fromStdString(owner.socketPath.string()), request);
            return ReachedOwner(exchange);
        },
        FolderWaitLimit);
    switch (claim.claim) {
        case FolderClaim::Taken:
            return std::nullopt;
        case FolderClaim::Reached:
            return PrintExchange(context, exchange);
        case FolderClaim::Owned:
            context.err << "korvanectl: the settings folder " << QuotedPath(folder)
                        << " is in use by " << OwnerText(claim.owner)
                        << (ownLink ? "" : ", which cannot be reached") << "; nothing was done\n";
            return ExitRefused;
        case FolderClaim::Unavailable:
            break;
    }
    // Without the folder's lock, a korvane of this user may still be found at its socket.
    if (!routed) return std::nullopt;
    exchange = AskRunningInstance(request);
    // No answer at all, or one from an instance on another folder, leaves the work to this
    // command.
    if (!ReachedOwner(exchange)) return std::nullopt;
    return PrintExchange(context, exchange);
}

}  // namespace korvane::cli
