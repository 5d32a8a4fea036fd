// A folder that refuses new files while the object lives: its write permission goes, and a test
// running as root gives up, on its own thread, the capability that would pass over the permission.
// Refuses() says whether it worked, for a test to skip where it did not.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::string path) : m_path(std::move(path)) {
        struct stat st;
        if (stat(m_path.c_str(), &st) != 0) return;
        m_mode = st.st_mode & 07777;
        chmod(m_path.c_str(), m_mode & ~mode_t(0222));
        if (Capabilities(false) && (m_caps[0].effective & (1u << CAP_DAC_OVERRIDE))) {
            m_caps[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            m_bDropped = Capabilities(true);
        }
    }
    ~ReadOnlyFolder() {
        if (m_bDropped) {
            m_caps[0].effective |= 1u << CAP_DAC_OVERRIDE;
            Capabilities(true);
        }
        chmod(m_path.c_str(), m_mode);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Refuses() const {
        const std::string probe = m_path + "/.probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return errno == EACCES;
        close(fd);
        unlink(probe.c_str());
        return false;
    }

  private:
    // Reads (or, with set, writes) the capabilities of the calling thread.
    bool Capabilities(bool set) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(set ? SYS_capset : SYS_capget, &header, m_caps) == 0;
    }

    std::string m_path;
    mode_t m_mode = 0755;
    __user_cap_data_struct m_caps[2] = {};
    bool m_bDropped = false;
};
