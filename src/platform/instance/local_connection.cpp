/*
 * Puts a non-blocking Unix socket on the event loop through two buffers. A read notifier fills
 * input_, at most ReadChunk bytes per wake and never past readBufferSize_, and Read hands those
 * bytes out. Write queues bytes in output_, which a write notifier drains as the socket takes
 * them. Every change to either buffer ends in UpdateNotifiers, which keeps reading on only while
 * input_ has room and writing on only while output_ holds bytes, so a full or empty buffer stops
 * the wakes. afterWriting_ decides whether draining output_ shuts down sending or closes the
 * connection.
 */
#include "platform/instance/local_connection.h"

#include <QSocketNotifier>
#include <algorithm>
#include <array>

namespace korvane {

namespace {

// How much one wake of the notifier reads at most.
constexpr std::size_t ReadChunk = 4096;

}  // namespace

LocalConnection::LocalConnection(Descriptor socket, QObject* parent)
    : QObject(parent),
      socket_(std::move(socket)),
      readable_(std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read)),
      writable_(std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Write)) {
    connect(readable_.get(), &QSocketNotifier::activated, this, &LocalConnection::ReadFromSocket);
    connect(writable_.get(), &QSocketNotifier::activated, this, &LocalConnection::WriteToSocket);
    // Both notifiers start enabled; this turns the write notifier off while nothing is queued.
    UpdateNotifiers();
}

LocalConnection::~LocalConnection() = default;

void LocalConnection::setReadBufferSize(std::size_t size) {
    if (readBufferSize_ == size) return;
    readBufferSize_ = size;
    UpdateNotifiers();
}

std::vector<std::uint8_t> LocalConnection::Read(std::size_t limit) {
    // A limit past what is held takes everything: with 100 bytes held, Read(9017) returns those
    // 100.
    const auto end = input_.begin() + static_cast<std::ptrdiff_t>(std::min(limit, input_.size()));
    std::vector<std::uint8_t> bytes(input_.begin(), end);
    input_.erase(input_.begin(), end);
    // Taking bytes frees room, so a read notifier stopped by a full buffer is turned back on here.
    UpdateNotifiers();
    return bytes;
}

void LocalConnection::Write(std::span<const std::uint8_t> bytes) {
    if (!isOpen() || bytes.empty()) return;
    output_.insert(output_.end(), bytes.begin(), bytes.end());
    UpdateNotifiers();
}

void LocalConnection::ShutdownWriting() {
    if (!isOpen()) return;
    afterWriting_ = AfterWriting::Shutdown;
    // With bytes still queued, WriteToSocket does the shutdown once output_ is empty.
    if (output_.empty()) ShutdownSending(socket_.get());
}

void LocalConnection::CloseAfterWriting() {
    if (!isOpen()) return;
    afterWriting_ = AfterWriting::Close;
    if (output_.empty()) Abort();
}

void LocalConnection::Abort() {
    if (!isOpen()) return;
    output_.clear();
    // The notifiers are turned off before the close so neither wakes on the closed descriptor.
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    socket_.Close();
    Q_EMIT disconnected();
}

void LocalConnection::ReadFromSocket() {
    // Clamped at zero for when the buffer size was lowered below what is held. Example: size 9017
    // with 9000 held leaves room 17, so at most 17 bytes are read.
    const std::size_t room = readBufferSize_ - std::min(readBufferSize_, input_.size());
    if (!isOpen() || room == 0) {
        UpdateNotifiers();
        return;
    }
    std::array<std::uint8_t, ReadChunk> chunk;
    const auto received = ReceiveSome(socket_.get(), {chunk.data(), std::min(room, chunk.size())});
    if (!received) {
        Abort();  // the peer ended the connection; what was read stays readable
        return;
    }
    // Zero means the socket had nothing ready; no signal is sent.
    if (*received == 0) return;
    input_.insert(input_.end(), chunk.begin(),
                  chunk.begin() + static_cast<std::ptrdiff_t>(*received));
    UpdateNotifiers();
    Q_EMIT readyRead();
}

void LocalConnection::WriteToSocket() {
    if (!isOpen()) return;
    const auto sent = SendSome(socket_.get(), output_);
    if (!sent) {
        Abort();
        return;
    }
    output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(*sent));
    if (output_.empty() && afterWriting_ == AfterWriting::Close) {
        Abort();
        return;
    }
    if (output_.empty() && afterWriting_ == AfterWriting::Shutdown) ShutdownSending(socket_.get());
    UpdateNotifiers();
    // bytesWritten is sent only when the socket took some bytes.
    if (*sent > 0) Q_EMIT bytesWritten();
}

void LocalConnection::UpdateNotifiers() {
    readable_->setEnabled(isOpen() && input_.size() < readBufferSize_);
    writable_->setEnabled(isOpen() && !output_.empty());
}

}  // namespace korvane
