#pragma once

#include <QByteArray>
#include <cstddef>

namespace data {

// SHA-256 through OpenSSL's libcrypto, which uses the processor's SHA instructions (several times
// faster than QCryptographicHash's). libcrypto is loaded at the first hash, not with the program:
// nothing before sign-in hashes. Throws std::runtime_error when it cannot be loaded.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(const void *data, std::size_t size);
    QByteArray result(); // the 32 bytes of the digest

    // The digest of one block of bytes, without a context of its own.
    static QByteArray of(const void *data, std::size_t size);

private:
    void *m_context; // EVP_MD_CTX
};

} // namespace data
