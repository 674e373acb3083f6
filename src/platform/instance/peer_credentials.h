#pragma once
// Who is at the other end of a local socket, as the kernel recorded it when the connection
// was made (for a client, the process that made the server listen).

#include <sys/types.h>

#include <optional>

namespace korvane {

struct PeerCredentials {
    pid_t pid = 0;  // 0 when the peer is in a process namespace this one cannot see
    uid_t uid = 0;
};

std::optional<PeerCredentials> PeerCredentialsOf(int socketDescriptor);

}  // namespace korvane
