/* The host interface of the kernel: open a snapshot, list its top-level
 * ports, put values on them, run, read them back, close.
 *
 * Values are std_logic bytes (0..8 for 'U', 'X', '0', '1', 'Z', 'W', 'L',
 * 'H', '-'), left element first. Times are picoseconds. Functions that can
 * fail return 0 on success and -1 on failure, with a message in `error` (if
 * given, cut to error_size). docs/host-interface.md describes the interface. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(VELTA_BUILDING_KERNEL)
#define VELTA_HOST_API __attribute__((visibility("default")))
#else
#define VELTA_HOST_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct velta_host_design velta_host_design;

enum velta_host_dir { VELTA_HOST_IN = 0, VELTA_HOST_OUT = 1, VELTA_HOST_INOUT = 2 };

typedef struct velta_host_port {
    const char* name;  /* valid while the design is open */
    uint32_t width;    /* elements (bytes) */
    int dir;           /* enum velta_host_dir */
} velta_host_port;

/* Opens the snapshot of `deliverable` found as DIR/velta.dir/<snapshot>/<deliverable>.dll
 * (dir NULL: the current directory). The library's relative snapshot paths are
 * taken from DIR. log_file: reports go there instead of standard error (NULL: none). */
VELTA_HOST_API velta_host_design* velta_host_open(const char* dir, const char* deliverable, const char* log_file,
                                                  char* error, size_t error_size);
VELTA_HOST_API void velta_host_close(velta_host_design* d);

VELTA_HOST_API uint32_t velta_host_port_count(const velta_host_design* d);
/* Port `index`, or -1 when there is none. */
VELTA_HOST_API int velta_host_port_info(const velta_host_design* d, uint32_t index, velta_host_port* out);
/* Index of the port named `name`, or -1. */
VELTA_HOST_API int velta_host_find_port(const velta_host_design* d, const char* name);

/* Drives an input port with `count` (= its width) values from the next delta
 * cycle on. */
VELTA_HOST_API int velta_host_force(velta_host_design* d, const char* port, const uint8_t* values, uint32_t count,
                                    char* error, size_t error_size);
/* Reads a port's current value into `values` (its width in bytes). */
VELTA_HOST_API int velta_host_examine(velta_host_design* d, const char* port, uint8_t* values, uint32_t count,
                                      char* error, size_t error_size);

/* Simulates for `duration` ps, or until `time` ps, and leaves the time there.
 * The first run starts the design at time zero. A fatal kernel condition
 * ends the run with its message; the design then runs no more. */
VELTA_HOST_API int velta_host_run(velta_host_design* d, uint64_t duration, char* error, size_t error_size);
VELTA_HOST_API int velta_host_run_until(velta_host_design* d, uint64_t time, char* error, size_t error_size);

/* The current time in ps, and the delta number of the last cycle run at it. */
VELTA_HOST_API uint64_t velta_host_time(const velta_host_design* d);
VELTA_HOST_API uint32_t velta_host_delta(const velta_host_design* d);

#ifdef __cplusplus
}
#endif
