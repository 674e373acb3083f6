/*
 * Explains why a receiver is or is not found: it either walks every hidraw node or reads a saved
 * report descriptor, and judges each top-level collection of the parsed descriptor against the
 * receiver signature built from the configured vendor and product ID. Both paths go through
 * JudgeCollections, which prints each collection's usage and report lengths and then its verdict.
 * A single `taken` flag is shared across all collections and nodes, so only the first match is
 * taken, and it decides the exit status: ok when set, no receiver otherwise.
 */
#include "cli/devices_verb.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include "device/device_command.h"
#include "device/receiver_signature.h"
#include "platform/hid/hidraw_device.h"
#include "platform/hid/hidraw_nodes.h"
#include "platform/hid/report_descriptor.h"

namespace korvane::cli {

namespace {

constexpr std::string_view DescriptorOption = "--descriptor";

// At least four upper-case hex digits: 0x46D prints as 046D, while 0x12345 keeps all five.
std::string Hex4(int value) {
    std::ostringstream text;
    text << std::hex << std::uppercase << std::setfill('0') << std::setw(4) << value;
    return text.str();
}

// One line per direction, e.g. " no ID 8 bytes" for an unnumbered report or " ID 5 64 bytes, ID 6
// 32 bytes"; an empty list prints " none".
void PrintReports(std::ostream& out, std::string_view direction, const ReportDirection& reports) {
    out << "    " << direction << " reports:";
    if (reports.lengths.empty()) out << " none";
    const char* separator = " ";
    for (const auto& [id, length] : reports.lengths) {
        out << separator << (id == 0 ? std::string("no ID") : "ID " + std::to_string(id)) << " "
            << length << " bytes";
        separator = ", ";
    }
    out << "\n";
}

// An empty string means the signature matched; JudgeCollections reads it as no objection so far.
std::string MismatchText(SignatureMismatch mismatch, const DeviceConfig& config) {
    switch (mismatch) {
        case SignatureMismatch::OtherIds:
            return "vendor and product ID are not " + Hex4(config.vendorId) + ":" +
                   Hex4(config.productId) + " (VID and PID in config.ini)";
        case SignatureMismatch::NotVendorCollection:
            return "not the receiver's collection (usage page F1F2, usage F1F2)";
        case SignatureMismatch::OtherReportLengths:
            return "report lengths differ (the receiver's are input " +
                   std::to_string(ReceiverInputLength) + " and output " +
                   std::to_string(ReceiverOutputLength) + " bytes)";
        case SignatureMismatch::NoReceiverReportId:
            return "report ID 5 is missing among the input or the output reports";
        case SignatureMismatch::None:
            break;
    }
    return {};
}

// The empty string for None lets the node be taken.
std::string RefusalText(CheckOutRefusal refusal, const std::filesystem::path& devnode) {
    switch (refusal) {
        case CheckOutRefusal::InUse:
            return "in use by another running program";
        case CheckOutRefusal::NoPermission:
            return "no permission to open " + devnode.string() + "; install " +
                   std::string(UdevRuleHint);
        case CheckOutRefusal::OpenFailed:
            return devnode.string() + " cannot be opened";
        case CheckOutRefusal::None:
            break;
    }
    return {};
}

// Prints each top-level collection of a descriptor and its verdict. Only the first receiver
// is taken, as the program does; `taken` tells whether one was. `devnode` empty: a saved
// descriptor, nothing to open.
void JudgeCollections(CliContext& context, const HidAttributes& attributes,
                      const ReportDescriptorInfo& info, const std::filesystem::path& devnode,
                      bool& taken) {
    auto& out = context.out;
    const auto& config = context.config;
    if (info.collections.empty()) out << "  no top-level collection\n";
    for (std::size_t i = 0; i < info.collections.size(); ++i) {
        const TopLevelCollection& collection = info.collections[i];
        // Each collection gets its own device record, so the signature is checked per collection
        // and not per node.
        const HidrawDevice device("", devnode, attributes, collection, info.numberedReports,
                                  OpenHidrawNode);
        out << "  collection " << i + 1 << ": usage page " << Hex4(collection.usagePage)
            << ", usage " << Hex4(collection.usage) << "\n";
        PrintReports(out, "input", collection.input);
        PrintReports(out, "output", collection.output);
        const SignatureMismatch mismatch =
            CheckReceiverSignature(device, config.vendorId, config.productId);
        // Reasons are tried in order and the first non-empty one is printed: a signature mismatch,
        // then an earlier receiver, then, for a live node only, whether it can be opened.
        std::string reason = MismatchText(mismatch, config);
        if (reason.empty() && taken) reason = "another receiver is taken first";
        if (reason.empty() && !devnode.empty()) {
            reason = RefusalText(ProbeHidrawNode(devnode, OpenHidrawNode), devnode);
        }
        if (reason.empty()) {
            out << "    taken as the receiver\n";
            // Set here and never cleared, so every later collection and node reports another
            // receiver taken first.
            taken = true;
        } else {
            out << "    not taken: " << reason << "\n";
        }
    }
}

int JudgeSavedDescriptor(CliContext& context, const std::filesystem::path& file) {
    // Empty when the file cannot be read or is larger than MaxReportDescriptorSize bytes, as the
    // message says.
    const auto bytes = ReadSmallFile(file, MaxReportDescriptorSize);
    if (!bytes) {
        context.err << "korvanectl: cannot read '" << file.string()
                    << "' as a report descriptor (at most " << MaxReportDescriptorSize
                    << " bytes)\n";
        return ExitRefused;
    }
    const auto info = ParseReportDescriptor(*bytes);
    if (!info) {
        context.err << "korvanectl: '" << file.string() << "' is not a valid report descriptor\n";
        return ExitRefused;
    }
    const auto& config = context.config;
    context.out << file.string() << ": a saved report descriptor, judged as if its vendor and "
                << "product ID were " << Hex4(config.vendorId) << ":" << Hex4(config.productId)
                << "\n";
    // A saved descriptor has no IDs of its own, so the configured ones are used with version 0,
    // and only its collections can fail the check.
    const HidAttributes attributes{static_cast<std::uint16_t>(config.vendorId),
                                   static_cast<std::uint16_t>(config.productId), 0};
    bool taken = false;
    // The empty devnode skips the open probe.
    JudgeCollections(context, attributes, *info, {}, taken);
    return taken ? ExitOk : ExitNoReceiver;
}

int JudgeNodes(CliContext& context) {
    const HidrawFolders folders;
    const auto nodes = ListHidrawNodes(folders);
    if (nodes.empty()) {
        context.out << "No hidraw devices in " << folders.sysClass.string() << ".\n";
        return ExitNoReceiver;
    }
    bool taken = false;
    for (const HidrawNode& node : nodes) {
        context.out << node.devnode.string() << ": vendor ID " << Hex4(node.attributes.vendorId)
                    << ", product ID " << Hex4(node.attributes.productId) << ", version "
                    << FirmwareVersionText(node.attributes.versionNumber) << "\n";
        // A node whose descriptor does not parse is reported and skipped; it cannot set `taken`.
        const auto info = ParseReportDescriptor(node.descriptor);
        if (!info) {
            context.out << "  not taken: its report descriptor is not valid\n";
            continue;
        }
        JudgeCollections(context, node.attributes, *info, node.devnode, taken);
    }
    return taken ? ExitOk : ExitNoReceiver;
}

}  // namespace

int Devices(CliContext& context, std::span<const std::string> args) {
    std::optional<std::filesystem::path> descriptor;
    // Accepts --descriptor FILE as two words, the form main passes verb options in, or
    // --descriptor=FILE as one; any other arguments are refused.
    if (args.size() == 2 && args[0] == DescriptorOption) {
        descriptor = args[1];
    } else if (args.size() == 1 && args[0].starts_with(std::string(DescriptorOption) + "=")) {
        descriptor = args[0].substr(DescriptorOption.size() + 1);
    } else if (!args.empty()) {
        context.err << "korvanectl: usage: korvanectl devices [--descriptor FILE]\n";
        return ExitRefused;
    }
    // "--descriptor=" gives an empty path, which is refused here.
    if (descriptor && descriptor->empty()) {
        context.err << "korvanectl: --descriptor needs a file\n";
        return ExitRefused;
    }
    // Only the configured vendor and product ID are needed; the verb goes on whatever this
    // returns.
    LoadConfiguration(context);
    return descriptor ? JudgeSavedDescriptor(context, *descriptor) : JudgeNodes(context);
}

}  // namespace korvane::cli
