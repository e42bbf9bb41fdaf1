#pragma once

#include <cstddef>
#include <cstdio>

// A buffered reader over a C FILE that reports end of file together with the last bytes it
// delivers. libmad needs MAD_BUFFER_GUARD zero bytes after the final frame to decode it, and the
// decoder can only append them if it learns about the end of the file while it still holds that
// frame; plain fread only tells on the next, empty read.
//
// C-style on purpose: a plain record and free functions in the manner of stdio.
struct bstdfile_t {
    static constexpr std::size_t readAheadSize = 8192;

    unsigned char buffer[readAheadSize];  // bytes read ahead from the file
    unsigned char* nextByte;              // next unread byte in buffer
    std::size_t available;                // unread bytes in buffer
    std::FILE* file;                      // not owned: neither opened nor closed here
    int eof;                              // the file has reported end of file
    int error;                            // errno saved from a failed read, 0 when none
};

// Allocates a reader over file; null with errno = ENOMEM when memory runs out.
bstdfile_t* bstdfile_new(std::FILE* file);
// Reads size * count bytes like fread and returns how many were delivered. Sets the eof flag on
// the very call that delivers the file's last byte.
std::size_t bstdfile_read(void* destination, std::size_t size, std::size_t count, bstdfile_t* reader);
int bstdfile_eof(const bstdfile_t* reader);
int bstdfile_error(const bstdfile_t* reader);
// Frees the reader (not its file) and returns 0; a null reader sets errno = EBADF and returns 1.
int bstdfile_destroy(bstdfile_t* reader);
