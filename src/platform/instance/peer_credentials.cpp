/*
 * Asks the kernel for the peer's process and user ids with SO_PEERCRED; nullopt when the call
 * fails or fills less than a whole ucred.
 */
#include "platform/instance/peer_credentials.h"

#include <sys/socket.h>

namespace korvane {

std::optional<PeerCredentials> PeerCredentialsOf(int socketDescriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return PeerCredentials{credentials.pid, credentials.uid};
}

}  // namespace korvane
