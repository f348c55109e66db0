// Loaded into QEMU (LD_PRELOAD) for the guest's second UART, whose host side
// is a pseudo-terminal. QEMU's tty back-end reads the modem lines with
// TIOCMGET and sets DTR and RTS with TIOCMSET, both of which a
// pseudo-terminal refuses: the guest would see CTS, DSR and CD low. Here the
// lines come from a file, and what QEMU sends on the line is logged.
//
//   UART_SHIM_TTY    the pseudo-terminal QEMU opened as the UART
//   UART_SHIM_LINES  a file naming the lines that are up: "CTS DSR CD RI"
//                    (read at every TIOCMGET, which QEMU polls every 10 ms)
//   UART_SHIM_LOG    the log: DTR and RTS as the guest sets them, every byte
//                    sent to the adapter, CTS drops and returns
//   UART_SHIM_DROP_CTS_AFTER  once these bytes have gone to the adapter,
//                    CTS goes low (and stays low until UART_SHIM_CTS_BACK_MS
//                    later, when given)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

static int (*realIoctl)(int, unsigned long, ...);
static ssize_t (*realWrite)(int, const void*, size_t);
static ssize_t (*realWritev)(int, const struct iovec*, int);

static int setBits = -1;       // DTR and RTS as last set
static char recent[128];       // the last bytes sent, for the drop pattern
static size_t recentLength;
static double ctsDroppedAt = -1;
static int ctsBack;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void logLine(const char* format, ...)
{
    const char* path = getenv("UART_SHIM_LOG");
    if (!path)
        return;
    FILE* log = fopen(path, "a");
    if (!log)
        return;
    fprintf(log, "%.3f ", now());
    va_list args;
    va_start(args, format);
    vfprintf(log, format, args);
    va_end(args);
    fputc('\n', log);
    fclose(log);
}

static int isUart(int fd)
{
    const char* path = getenv("UART_SHIM_TTY");
    struct stat mine, uart;
    return path && fstat(fd, &mine) == 0 && stat(path, &uart) == 0 && S_ISCHR(mine.st_mode)
        && mine.st_rdev == uart.st_rdev;
}

static int linesUp(void)
{
    int bits = 0;
    const char* path = getenv("UART_SHIM_LINES");
    char text[128] = "";
    FILE* file = path ? fopen(path, "r") : NULL;
    if (file) {
        const size_t got = fread(text, 1, sizeof text - 1, file);
        text[got] = '\0';
        fclose(file);
    }
    if (strstr(text, "CTS"))
        bits |= TIOCM_CTS;
    if (strstr(text, "DSR"))
        bits |= TIOCM_DSR;
    if (strstr(text, "CD"))
        bits |= TIOCM_CD;
    if (strstr(text, "RI"))
        bits |= TIOCM_RI;
    if (ctsDroppedAt >= 0) {
        const char* back = getenv("UART_SHIM_CTS_BACK_MS");
        if (!ctsBack && back && now() >= ctsDroppedAt + atoi(back) / 1000.0) {
            ctsBack = 1;
            logLine("cts-back");
        }
        if (!ctsBack)
            bits &= ~TIOCM_CTS;
    }
    return bits;
}

static void sent(const char* bytes, size_t length)
{
    if (length == 0)
        return;
    char escaped[4 * 256 + 1];
    size_t out = 0;
    for (size_t i = 0; i < length && i < 256; ++i) {
        const unsigned char c = (unsigned char)bytes[i];
        out += (size_t)snprintf(escaped + out, sizeof escaped - out, c >= 0x20 && c < 0x7f && c != '\\' ? "%c" : "\\x%02X", c);
    }
    logLine("sent %zu %s", length, escaped);
    const char* pattern = getenv("UART_SHIM_DROP_CTS_AFTER");
    if (!pattern || ctsDroppedAt >= 0)
        return;
    for (size_t i = 0; i < length; ++i) {
        if (recentLength == sizeof recent - 1) {
            memmove(recent, recent + 1, recentLength - 1);
            --recentLength;
        }
        recent[recentLength++] = bytes[i];
        recent[recentLength] = '\0';
        if (strstr(recent, pattern)) {
            ctsDroppedAt = now();
            logLine("cts-dropped");
            return;
        }
    }
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    if (!realIoctl)
        realIoctl = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    if ((request == TIOCMGET || request == TIOCMSET) && isUart(fd)) {
        int* bits = (int*)argument;
        if (request == TIOCMSET) {
            const int wanted = *bits & (TIOCM_DTR | TIOCM_RTS);
            if (wanted != setBits)
                logLine("set DTR=%d RTS=%d", (wanted & TIOCM_DTR) != 0, (wanted & TIOCM_RTS) != 0);
            setBits = wanted;
        } else {
            *bits = linesUp() | (setBits < 0 ? 0 : setBits);
        }
        return 0;
    }
    return realIoctl(fd, request, argument);
}

ssize_t write(int fd, const void* data, size_t length)
{
    if (!realWrite)
        realWrite = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    const ssize_t written = realWrite(fd, data, length);
    if (written > 0 && isUart(fd))
        sent((const char*)data, (size_t)written);
    return written;
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    if (!realWritev)
        realWritev = (ssize_t (*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
    const ssize_t written = realWritev(fd, parts, count);
    if (written > 0 && isUart(fd)) {
        size_t left = (size_t)written;
        for (int i = 0; i < count && left > 0; ++i) {
            const size_t part = parts[i].iov_len < left ? parts[i].iov_len : left;
            sent((const char*)parts[i].iov_base, part);
            left -= part;
        }
    }
    return written;
}
