// In the guest: the modem lines of a serial device as its driver sees them,
// "CTS=1 DSR=1 CD=0 RI=0", so that a run can check the lines it gave.
#include <fcntl.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: uart-lines DEVICE\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK);
    int bits = 0;
    if (fd < 0 || ioctl(fd, TIOCMGET, &bits) != 0) {
        perror(argv[1]);
        return 1;
    }
    // QEMU polls the host's lines every 10 ms once the port is open.
    usleep(100000);
    ioctl(fd, TIOCMGET, &bits);
    printf("CTS=%d DSR=%d CD=%d RI=%d\n", !!(bits & TIOCM_CTS), !!(bits & TIOCM_DSR), !!(bits & TIOCM_CD),
           !!(bits & TIOCM_RI));
    close(fd);
    return 0;
}
