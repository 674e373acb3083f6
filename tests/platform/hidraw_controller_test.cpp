// The hidraw controller without a kernel device: a fake sysfs tree, and socket pairs (or plain
// files, for the lock) standing in for the nodes.

#include "platform/hid/hidraw_controller.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "configuration/device_config.h"
#include "device/device_link.h"
#include "device/receiver_signature.h"
#include "fake_sysfs.h"
#include "platform/core/qt_event_loop.h"
#include "support/temp_dir.h"

namespace korvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Calls = std::vector<std::string>;

// A mouse collection whose report 1 (8 data bytes) is longer than the receiver's reports, then
// the receiver's vendor collection (report 5: 5 bytes in, 6 bytes out).
const Bytes MouseThenReceiver = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,              // Mouse collection
    0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,  //   report 1: 8 bytes in
    0xC0,                                            //
    0x06, 0xF2, 0xF1, 0x0A, 0xF2, 0xF1, 0xA1, 0x01,  // Vendor collection 0xF1F2
    0x85, 0x05, 0x95, 0x05, 0x81, 0x02,              //   report 5: 5 bytes in
    0x95, 0x06, 0x91, 0x02,                          //   report 5: 6 bytes out
    0xC0,
};

// A boot mouse: no report IDs, 3 data bytes.
const Bytes PlainMouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75,
                          0x08, 0x95, 0x03, 0x81, 0x06, 0xC0};

// Records what the controller tells its owner, in one list; optional actions run inside the
// handlers, as the device link's nested event loops would.
class RecordingEvents : public HidControllerEvents {
public:
    void HidCtrlArrival(HidDevice& device) override {
        calls.push_back("arrival " + Name(device));
        if (onArrival) onArrival(device);
    }
    void HidCtrlDeviceUnplug(HidDevice& device) override {
        calls.push_back("unplug " + Name(device));
        if (onUnplug) onUnplug(device);
    }
    void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                           std::span<const std::uint8_t> data) override {
        std::string line = "data " + Name(device) + " id " + std::to_string(reportId) + ":";
        for (const std::uint8_t byte : data) line += " " + std::to_string(byte);
        calls.push_back(line);
    }

    static std::string Name(const HidDevice& device) {
        const auto& hidraw = dynamic_cast<const HidrawDevice&>(device);
        char usage[16];
        std::snprintf(usage, sizeof usage, " %04X", hidraw.caps().usagePage);
        return hidraw.name() + usage;
    }

    Calls calls;
    std::function<void(HidDevice&)> onArrival;
    std::function<void(HidDevice&)> onUnplug;
};

class HidrawControllerTest : public ::testing::Test {
protected:
    HidrawControllerTest() { controller.setEvents(&events); }
    ~HidrawControllerTest() override {
        for (const auto& ends : {nodeEnds, testEnds}) {
            for (const auto& [path, fd] : ends) ::close(fd);
        }
    }

    // A node whose device file is one end of a socket pair; the test holds the other end.
    void AddNode(const std::string& name, const Bytes& descriptor,
                 std::uint16_t productId = DefaultProductId) {
        sysfs.AddNode(name, DefaultVendorId, productId, 0x0105, descriptor);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        nodeEnds[sysfs.devnode(name)] = ends[0];
        testEnds[sysfs.devnode(name)] = ends[1];
    }
    HidrawSources Sources() {
        return {sysfs.folders(),
                [this](const std::filesystem::path& devnode) {
                    const auto it = nodeEnds.find(devnode);
                    if (it == nodeEnds.end()) {
                        errno = ENOENT;
                        return -1;
                    }
                    return ::fcntl(it->second, F_DUPFD_CLOEXEC, 0);
                },
                false};
    }
    std::vector<HidDevice*> Devices() {
        std::vector<HidDevice*> devices;
        controller.enumerate([&](HidDevice& device) {
            devices.push_back(&device);
            return true;
        });
        return devices;
    }
    HidDevice* CheckOut(const std::string& name, std::uint16_t usagePage) {
        return controller.checkOutByCallback([&](HidDevice& device) {
            return RecordingEvents::Name(device) == name + " " + Hex(usagePage);
        });
    }
    static std::string Hex(std::uint16_t value) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", value);
        return text;
    }
    // Handles the reports the reader threads post until `count` calls are recorded; gives up
    // after a while so that a lost report fails the test instead of hanging it.
    void WaitForCalls(std::size_t count) {
        for (int i = 0; i < 5000 && events.calls.size() < count; ++i) {
            QCoreApplication::processEvents();
            if (events.calls.size() < count) QThread::msleep(1);
        }
    }

    TempDir folder;
    FakeSysfs sysfs{folder.path()};
    std::map<std::filesystem::path, int> nodeEnds;  // what the controller opens (duplicated)
    std::map<std::filesystem::path, int> testEnds;
    RecordingEvents events;
    HidrawController controller{Sources()};
};

TEST_F(HidrawControllerTest, NodesAreFoundInSysfsInTheOrderOfTheirNumbers) {
    AddNode("hidraw10", PlainMouse);
    AddNode("hidraw2", MouseThenReceiver, 0x2000);
    sysfs.AddNode("hidraw3", DefaultVendorId, 0x3000, 0x0100, Bytes(MaxReportDescriptorSize + 1));
    std::filesystem::create_directories(sysfs.folders().sysClass / "hidraw4");  // no device
    std::filesystem::create_directories(sysfs.folders().sysClass / "other");

    std::vector<std::string> found;
    for (const HidrawNode& node : ListHidrawNodes(sysfs.folders())) {
        char line[128];
        std::snprintf(line, sizeof line, "%s %s %04X:%04X %04X %zu", node.name.c_str(),
                      node.devnode.filename().c_str(), node.attributes.vendorId,
                      node.attributes.productId, node.attributes.versionNumber,
                      node.descriptor.size());
        found.push_back(line);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"hidraw2 hidraw2 258A:2000 0105 34",
                                               "hidraw10 hidraw10 258A:1007 0105 13"}));
}

// A receiver whose vendor collection is not the first of its node is found: each top-level
// collection is judged on its own, with its own report lengths.
TEST_F(HidrawControllerTest, ReceiverCollectionAfterAnotherIsFound) {
    AddNode("hidraw0", MouseThenReceiver);
    const auto devices = Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(CheckReceiverSignature(*devices[0], DefaultVendorId, DefaultProductId),
              SignatureMismatch::NotVendorCollection);
    EXPECT_TRUE(IsReceiver(devices[1], DefaultVendorId, DefaultProductId));

    TempDir files;
    DeviceConfig config;
    config.paths = PortablePaths(files.path());
    QtEventLoop loop;
    {
        DeviceLink link(config, controller, loop, {});
        link.setApplyOnArrival(false);
        link.Start();
        EXPECT_TRUE(link.connected());
        EXPECT_TRUE(devices[1]->isCheckedOut());
    }
    EXPECT_FALSE(devices[1]->isCheckedOut());  // the link checks it in when it goes
}

TEST_F(HidrawControllerTest, ArrivalUnplugAndReportsNumberedOrNot) {
    AddNode("hidraw0", MouseThenReceiver);
    controller.NodesAdded();
    AddNode("hidraw1", PlainMouse);
    controller.NodesAdded();
    controller.NodesAdded();  // nothing new: nothing announced

    HidDevice* receiver = CheckOut("hidraw0", 0xF1F2);
    HidDevice* mouse = CheckOut("hidraw1", 0x0001);
    ASSERT_TRUE(receiver && mouse);
    const Bytes numbered = {5, 0x62, 0, 0, 0, 0};
    const Bytes plain = {1, 2, 3};
    ASSERT_EQ(::write(testEnds[sysfs.devnode("hidraw0")], numbered.data(), numbered.size()), 6);
    WaitForCalls(4);
    ASSERT_EQ(::write(testEnds[sysfs.devnode("hidraw1")], plain.data(), plain.size()), 3);
    WaitForCalls(5);

    std::size_t written = 0;
    const Bytes command = {5, 0x31, 4, 0x0C, 0x10, 0, 0};
    EXPECT_TRUE(receiver->write(command, written));
    EXPECT_EQ(written, command.size());
    Bytes received(16);
    EXPECT_EQ(::read(testEnds[sysfs.devnode("hidraw0")], received.data(), received.size()), 7);
    received.resize(7);
    EXPECT_EQ(received, command);

    sysfs.RemoveNode("hidraw0");
    controller.NodeRemoved("hidraw0");
    EXPECT_EQ(events.calls,
              (Calls{"arrival hidraw0 0001", "arrival hidraw0 F1F2", "arrival hidraw1 0001",
                     "data hidraw0 F1F2 id 5: 98 0 0 0 0", "data hidraw1 0001 id 0: 1 2 3",
                     "unplug hidraw0 0001", "unplug hidraw0 F1F2"}));
}

// An arrival handler may run a nested event loop in which udev reports removals: of a node
// whose arrival is still to be announced, and of the node being announced. Neither device is
// freed under a handler; the removed one is never announced.
TEST_F(HidrawControllerTest, RemovalDuringArrival) {
    AddNode("hidraw0", PlainMouse);
    AddNode("hidraw1", PlainMouse);
    events.onArrival = [&](HidDevice& device) {
        events.onArrival = nullptr;
        ASSERT_TRUE(controller.checkOutByCallback([&](HidDevice& d) { return &d == &device; }));
        for (const char* name : {"hidraw1", "hidraw0"}) {
            sysfs.RemoveNode(name);
            controller.NodeRemoved(name);
        }
        // Still valid while this handler runs, although unplugged.
        EXPECT_FALSE(device.isPluggedIn());
        EXPECT_EQ(device.attributes().productId, DefaultProductId);
        controller.checkIn(device);
        EXPECT_EQ(RecordingEvents::Name(device), "hidraw0 0001");
    };
    controller.NodesAdded();
    EXPECT_EQ(events.calls,
              (Calls{"arrival hidraw0 0001", "unplug hidraw1 0001", "unplug hidraw0 0001"}));
    EXPECT_TRUE(Devices().empty());
}

// The owner may check an unplugged device in later; until then it stays valid, and a new node
// that gets the same name is a new device.
TEST_F(HidrawControllerTest, CheckInAfterUnplug) {
    AddNode("hidraw0", PlainMouse);
    HidDevice* old = Devices().at(0);
    ASSERT_EQ(CheckOut("hidraw0", 0x0001), old);
    sysfs.RemoveNode("hidraw0");
    controller.NodeRemoved("hidraw0");
    EXPECT_TRUE(Devices().empty());
    EXPECT_TRUE(old->isCheckedOut());
    EXPECT_FALSE(old->isPluggedIn());

    sysfs.AddNode("hidraw0", DefaultVendorId, 0x1234, 0x0100, PlainMouse);
    controller.NodesAdded();
    controller.checkIn(*old);
    const auto devices = Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]->attributes().productId, 0x1234);
    EXPECT_EQ(events.calls, (Calls{"unplug hidraw0 0001", "arrival hidraw0 0001"}));
}

// Two programs on one receiver: the node is locked while it is open, and the second program is
// told that it is in use; a node this user may not open says so.
TEST(HidrawLock, SecondProgramIsRefusedWhileTheFirstHoldsTheNode) {
    TempDir folder;
    FakeSysfs sysfs(folder.path());
    sysfs.AddNode("hidraw0", DefaultVendorId, DefaultProductId, 0x0105, MouseThenReceiver);
    WriteText(sysfs.devnode("hidraw0"), "");  // a plain file stands in for the node
    const auto isReceiver = [](HidDevice& device) {
        return IsReceiver(&device, DefaultVendorId, DefaultProductId);
    };
    HidrawController first({sysfs.folders(), OpenHidrawNode, false});
    HidrawController second({sysfs.folders(), OpenHidrawNode, false});
    first.enumerate([](HidDevice&) { return true; });
    second.enumerate([](HidDevice&) { return true; });

    HidDevice* held = first.checkOutByCallback(isReceiver);
    ASSERT_TRUE(held);
    EXPECT_EQ(first.checkOutRefusal(), CheckOutRefusal::None);
    EXPECT_EQ(second.checkOutByCallback(isReceiver), nullptr);
    EXPECT_EQ(second.checkOutRefusal(), CheckOutRefusal::InUse);
    EXPECT_EQ(ProbeHidrawNode(sysfs.devnode("hidraw0"), OpenHidrawNode), CheckOutRefusal::InUse);

    TempDir files;
    DeviceConfig config;
    config.paths = PortablePaths(files.path());
    QtEventLoop loop;
    {
        DeviceLink link(config, second, loop, {});
        link.setApplyOnArrival(false);
        link.Start();
        EXPECT_EQ(link.connectionState(), ConnectionState::InUse);
    }

    first.checkIn(*held);
    EXPECT_NE(second.checkOutByCallback(isReceiver), nullptr);

    const std::pair<int, CheckOutRefusal> openErrors[] = {
        {EACCES, CheckOutRefusal::NoPermission},
        {EPERM, CheckOutRefusal::NoPermission},
        {ENOENT, CheckOutRefusal::OpenFailed},
    };
    for (const auto& [error, refusal] : openErrors) {
        const NodeOpener failing = [error](const std::filesystem::path&) {
            errno = error;
            return -1;
        };
        EXPECT_EQ(ProbeHidrawNode(sysfs.devnode("hidraw0"), failing), refusal) << error;
    }
}

}  // namespace
}  // namespace korvane::test

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
