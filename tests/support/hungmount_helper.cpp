// Mounts a file system that never answers at the folder given: hungmount_helper <folder>.
// It answers the kernel's first request and then reads no other, so every look-up under the
// folder waits (killably, as on a network share that went away). Prints "mounted" once ready,
// or "unsupported: <why>" and ends with 3. Ends with its parent; then the kernel fails every
// waiting call.
#include <linux/fuse.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

int main(int argc, char *argv[]) {
    if (argc != 2)
        return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::printf("unsupported: /dev/fuse: %s\n", std::strerror(errno));
        return 3;
    }
    char options[128];
    std::snprintf(options, sizeof options, "fd=%d,rootmode=40000,user_id=%u,group_id=%u", fd,
                  unsigned(::getuid()), unsigned(::getgid()));
    if (::mount("vantora-hung", argv[1], "fuse", MS_NOSUID | MS_NODEV, options) != 0) {
        std::printf("unsupported: mount: %s\n", std::strerror(errno));
        return 3;
    }
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 65536);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == ENOENT))
            continue;
        if (n < ssize_t(sizeof(fuse_in_header) + sizeof(fuse_init_in)))
            return 4;
        fuse_in_header header;
        fuse_init_in init;
        std::memcpy(&header, buffer.data(), sizeof header);
        std::memcpy(&init, buffer.data() + sizeof header, sizeof init);
        if (header.opcode != FUSE_INIT)
            return 4;
        struct {
            fuse_out_header header;
            fuse_init_out init;
        } reply{};
        reply.header.len = sizeof reply;
        reply.header.unique = header.unique;
        reply.init.major = FUSE_KERNEL_VERSION;
        reply.init.minor = std::min<unsigned>(init.minor, FUSE_KERNEL_MINOR_VERSION);
        reply.init.max_readahead = init.max_readahead;
        reply.init.max_write = 4096;
        if (::write(fd, &reply, sizeof reply) != ssize_t(sizeof reply))
            return 4;
        std::puts("mounted");
        std::fflush(stdout);
        break;
    }
    // Every later request stays unread: its caller waits until this process ends.
    for (;;)
        ::pause();
}
