/*
 * Serves each read from bytes already buffered, then from the file directly, and finally tries to
 * refill the buffer, so the end of the file is noticed one call early. The buffer is empty
 * whenever the eof or error field gets set, because both are set only after a refill brought
 * nothing. Later reads return 0 once either is set, so a reader cannot be restarted; a caller that
 * seeks in the file needs a new one.
 */
#include "audio/bstdfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

bstdfile_t* bstdfile_new(std::FILE* file)
{
    auto* reader = static_cast<bstdfile_t*>(std::malloc(sizeof(bstdfile_t)));
    if (!reader) {
        errno = ENOMEM;
        return nullptr;
    }
    reader->nextByte = reader->buffer;
    reader->available = 0;
    reader->file = file;
    reader->eof = 0;
    reader->error = 0;
    return reader;
}

std::size_t bstdfile_read(void* destination, std::size_t size, std::size_t count, bstdfile_t* reader)
{
    const int savedErrno = errno;
    if (!reader) {
        errno = EBADF;
        return 0;
    }
    if (!destination) {
        errno = EFAULT;
        return 0;
    }
    const std::size_t wanted = size * count;
    if (wanted == 0) {
        errno = EINVAL;
        return 0;
    }
    if (reader->eof) return 0;
    if (reader->error) {
        errno = reader->error;
        return 0;
    }

    auto* out = static_cast<unsigned char*>(destination);
    std::size_t delivered = 0;
    if (reader->available > 0) {
        // A request smaller than the stock never touches the file. An equal one falls through, so
        // that the refill below can still discover the end.
        if (wanted < reader->available) {
            std::memcpy(out, reader->nextByte, wanted);
            reader->nextByte += wanted;
            reader->available -= wanted;
            return wanted;
        }
        std::memcpy(out, reader->nextByte, reader->available);
        delivered = reader->available;
        reader->nextByte = reader->buffer;
        reader->available = 0;
    }

    // With 100 bytes buffered and 100 wanted, the direct read is skipped but the read-ahead still
    // runs.
    bool readAhead = delivered == wanted;
    if (!readAhead) {
        // Whatever the buffer lacked comes straight from the file, so large requests need one call.
        const std::size_t got = std::fread(out + delivered, 1, wanted - delivered, reader->file);
        delivered += got;
        readAhead = got > 0;
    }
    if (readAhead) {
        // Reading ahead is what reveals the end of the file on the call that returns its last byte.
        const std::size_t ahead = std::fread(reader->buffer, 1, bstdfile_t::readAheadSize, reader->file);
        if (ahead > 0) {
            reader->nextByte = reader->buffer;
            reader->available = ahead;
            return delivered;
        }
    }

    // Take a 10-byte file and a request for 10: the direct read gets all 10 without meeting the
    // end, the read-ahead gets 0, and eof is set while 10 is returned.
    if (std::feof(reader->file)) {
        reader->eof = 1;
    } else {
        reader->error = errno;
        errno = savedErrno;
    }
    return delivered;
}

int bstdfile_eof(const bstdfile_t* reader) { return reader->eof; }

int bstdfile_error(const bstdfile_t* reader) { return reader->error; }

int bstdfile_destroy(bstdfile_t* reader)
{
    if (!reader) {
        errno = EBADF;
        return 1;
    }
    std::free(reader);
    return 0;
}
