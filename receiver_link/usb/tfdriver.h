/*
 * The interface between Quennet and a USB driver library. This header is all that the writer of a driver needs.
 *
 * A driver is a shared library named XP.DLL, Vista.DLL or tfWinUsb.DLL, in the program's folder or the working folder.
 * It exports the 25 functions below with C linkage. Quennet calls them from its main thread only. A result is true
 * when it is not zero. A function that the library lacks is taken to have returned zero.
 *
 * The library may be unloaded at any time when no transfer runs. While one runs it stays loaded, but the process may
 * exit. In both cases its finalisers run, and they must end its threads.
 *
 * PATHS are zero-terminated. A computer path is an absolute path of the host. A receiver path begins with a backslash
 * and separates its names with backslashes; it has no drive and no ".." in it. Where a request holds a path, the
 * closing zero is sent too, and every length counts it.
 *
 * NAMES are bytes in no particular character set, and are compared with letter case. A name has at most 94 bytes.
 * Quennet fails the look-up of a longer one, but may still pass it to a transfer.
 *
 * A REPLY PACKET, as UsbRead delivers it:
 *
 *     offset  size
 *     0       2     length L of the whole packet
 *     2       2     GetCrc16 of the bytes 4 to L-1
 *     4       4     command
 *     8       L-8   payload
 *
 * The byte order of numbers and the kind of check value are the driver's own: Quennet reads and writes them only
 * through the routines below. How a request is framed is the driver's own as well.
 *
 * A DIRECTORY ENTRY has 114 bytes:
 *
 *     0       2     date, as a Modified Julian Day
 *     2       3     hour, minute, second
 *     5       1     1 for a folder, anything else for a file
 *     6       8     size: the upper 32 bits, then the lower
 *     14      96    name, zero-terminated; at most 95 bytes are read
 *     110     4     attributes, read as Get32bit(entry + 110) >> 24, so the byte's place follows the driver's order:
 *                   1 read-only, 2 hidden, 4 system, 8 label, 16 folder
 *
 * A LISTING may hold "..". It must not hold ".", or no folder would count as empty. The request for a folder that does
 * not exist is refused with a sound packet; no reply, or a damaged one, means that nothing is known. Quennet may drop a
 * listing midway without saying so: any request but TF_ACKNOWLEDGE ends it. It gives up after 100,000 entries or parts.
 */
#ifndef TFDRIVER_H
#define TFDRIVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TF_EXPORT __attribute__((visibility("default")))

/* A request that the receiver refuses is answered with any command but the one named here. */
enum TfCommand {
    TF_ACKNOWLEDGE = 0x0002,     /* No payload. As a request: send the next part of the listing. */
    TF_REBOOT = 0x0101,          /* Four zero bytes. No reply is read. */
    TF_TURBO = 0x0102,           /* Three zero bytes, then 1 for on or 0 for off. Acknowledged. */
    TF_DISK_SIZE = 0x1000,       /* No payload. Answered with TF_DISK_SIZE_REPLY. */
    TF_DISK_SIZE_REPLY = 0x1001, /* Total and free bytes, 32 bits each: from 4 GiB on, 0xFFFFFFFF. */
    TF_LIST = 0x1002,            /* A folder's path with its closing backslash. Answered with the next two. */
    TF_LIST_ENTRIES = 0x1003,    /* Directory entries. Quennet acknowledges each such part. */
    TF_LIST_END = 0x1004,        /* The listing is complete. */
    TF_DELETE = 0x1005,          /* The path of a file or of an empty folder. Acknowledged. */
    TF_CREATE_FOLDER = 0x1007    /* The path's length plus one (16 bits), then the path. Acknowledged. */
};

enum TfMessage {
    /* A transfer has ended. wParam: the code that it was started with. lParam: 1 for success, else failure. */
    TF_WM_COMMAND = 0x0111,
    /* A device came or went. wParam: a TfDeviceEvent. lParam: TF_DEVICE_INTERFACE. deviceName: names it. */
    TF_WM_DEVICECHANGE = 0x0219
};
enum TfDeviceEvent { TF_DEVICE_ARRIVAL = 0x8000, TF_DEVICE_REMOVAL = 0x8004 };
enum TfDeviceType { TF_DEVICE_INTERFACE = 5 };

/*
 * Where the driver posts messages: window.post(window.handle, ...). The call may be made from any thread and returns at
 * once; deviceName is copied and may be null. Keep the window by value. It stays safe to post to for as long as the
 * process lives, also when nobody listens any more.
 */
typedef struct TfWindow {
    uint64_t handle;
    void (*post)(uint64_t handle, uint32_t message, uint32_t wParam, int32_t lParam, const char* deviceName);
} TfWindow;

/* Called first, each time the library has been loaded. */
TF_EXPORT int32_t InitDevice(void);
/* From now on TF_WM_DEVICECHANGE goes to the window. True: a receiver is present and open. */
TF_EXPORT int32_t StartPnpNotice(TfWindow window);
/* Called every second while there is no receiver. True: one was opened. */
TF_EXPORT int32_t TryDeviceOpen(void);
/* True: the named device, or with null the one just opened, is a receiver. */
TF_EXPORT int32_t DeviceArrival(const char* deviceName);
/* Called after a removal has been handled. */
TF_EXPORT int32_t DeviceRemoval(const char* deviceName);
/* True: filled in. */
TF_EXPORT int32_t GetDeviceVidPid(uint32_t* vendor, uint32_t* product);
TF_EXPORT int32_t GetDeviceVersion(uint16_t* version);

/* Frames and sends one request; payload may be null. True: sent. A reply that was never read is dropped. */
TF_EXPORT int32_t UsbCommandSend(uint32_t command, const uint8_t* payload, uint32_t length);
/* Delivers one reply packet and gives its number of bytes, or 0 when none came. The time limit is the driver's. */
TF_EXPORT int32_t UsbRead(uint8_t* buffer, uint32_t maxLength);

/* Of the first two results only the low 16 bits are used. */
TF_EXPORT uint32_t GetCrc16(const uint8_t* address, uint32_t length);
TF_EXPORT uint32_t Get16bit(const uint8_t* address);
TF_EXPORT uint32_t Get32bit(const uint8_t* address);
TF_EXPORT int32_t Put16bit(uint8_t* address, uint16_t value);
/* Month and day count from 1. The numbering of weekDay is the driver's own. */
TF_EXPORT int32_t ExtractMjd(uint16_t mjd, uint16_t* year, uint8_t* month, uint8_t* day, uint8_t* weekDay);

/*
 * These two start a transfer that goes on inside the library. True: started. Every transfer that was started ends with
 * exactly one TF_WM_COMMAND, also when the receiver is unplugged. It replaces an older destination only when it has
 * succeeded, and never one that is read-only (on the computer: one without a write bit).
 *
 * A transfer makes no folders: it fails when the destination's parent is missing. It also fails when the destination is
 * a folder, since Quennet always names the file. The copy should get the source's modification time, which Quennet does
 * not set.
 */
TF_EXPORT int32_t UsbTaskFileSend(const char* receiverPath, const char* computerPath, TfWindow window, uint32_t code);
TF_EXPORT int32_t UsbTaskFileReceive(const char* computerPath, const char* receiverPath, TfWindow window,
                                     uint32_t code);
/* How much of the running transfer is done, from 0 to 100. */
TF_EXPORT int32_t UsbTaskGetPercent(void);

/* Quennet binds the remaining eight and never calls them. */

/* Sends a request that the caller has framed; gives the number of bytes sent. */
TF_EXPORT int32_t UsbWrite(const uint8_t* packet, uint32_t length);
TF_EXPORT uint32_t Get24bit(const uint8_t* address);
TF_EXPORT int32_t Put24bit(uint8_t* address, uint32_t value);
TF_EXPORT int32_t Put32bit(uint8_t* address, uint32_t value);
TF_EXPORT uint32_t MakeMjd(uint16_t year, uint8_t month, uint8_t day);
/* Resume a transfer: the destination keeps its bytes before position. */
TF_EXPORT int32_t UsbTaskFileSendPosi(const char* receiverPath, const char* computerPath, uint64_t position,
                                      TfWindow window, uint32_t code);
TF_EXPORT int32_t UsbTaskFileReceivePosi(const char* computerPath, const char* receiverPath, uint64_t position,
                                         TfWindow window, uint32_t code);
/* Ends the running transfer as failed. */
TF_EXPORT int32_t UsbTaskCancel(void);

#ifdef __cplusplus
}
#endif

#endif
