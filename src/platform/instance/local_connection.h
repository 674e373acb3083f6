#pragma once
// One Unix-domain stream connection on the Qt event loop: socket notifiers read what arrives
// into a bounded buffer and send what was written as the socket takes it, so neither side's
// pace can block the program. Its signals come from the event loop, except disconnected() when
// this side closes; a receiver may delete the connection (with deleteLater) or run the event
// loop in them.

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/instance/local_socket.h"

class QSocketNotifier;

namespace korvane {

class LocalConnection : public QObject {
    Q_OBJECT

public:
    // Takes a connected, non-blocking socket.
    explicit LocalConnection(Descriptor socket, QObject* parent = nullptr);
    ~LocalConnection() override;

    // -1 once closed.
    int descriptor() const { return socket_.get(); }
    bool isOpen() const { return socket_.valid(); }
    // Bytes read and not yet taken; they stay after the connection closed.
    std::size_t bytesAvailable() const { return input_.size(); }
    // Bytes written and not yet taken by the socket.
    std::size_t bytesToWrite() const { return output_.size(); }
    // How far reading runs ahead of the reader; what comes beyond waits in the kernel.
    void setReadBufferSize(std::size_t size);

    // Takes up to `limit` bytes of what was read.
    std::vector<std::uint8_t> Read(std::size_t limit);
    // Queues `bytes`; they are sent from the event loop. Nothing once closed.
    void Write(std::span<const std::uint8_t> bytes);
    // Ends this side's sending once the queued bytes are out; reading goes on.
    void ShutdownWriting();
    // Closes once the queued bytes are out (at once when none wait).
    void CloseAfterWriting();
    // Closes now, dropping what waits to be sent; emits disconnected() when it was open.
    void Abort();

Q_SIGNALS:
    void readyRead();
    void bytesWritten();
    // The connection closed: the peer ended it, it failed, or this side closed it.
    void disconnected();

private:
    enum class AfterWriting { Nothing, Shutdown, Close };

    void ReadFromSocket();
    void WriteToSocket();
    void UpdateNotifiers();

    Descriptor socket_;
    // Declared after the socket, so they go before it is closed.
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    std::vector<std::uint8_t> input_;
    std::vector<std::uint8_t> output_;
    std::size_t readBufferSize_ = 64 * 1024;
    AfterWriting afterWriting_ = AfterWriting::Nothing;
};

}  // namespace korvane
