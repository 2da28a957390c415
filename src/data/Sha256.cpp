/*
 * Hashes SHA-256 through libcrypto, which is loaded and resolved at the first call of crypto() and
 * kept in a function-local static table. A Sha256 object owns an EVP digest context that is
 * created and started in the constructor, fed by addData and finished by result. The static of()
 * hashes one block with the one-shot call and needs no context.
 */
#include "data/Sha256.h"

#include <QLibrary>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace data {

namespace {

// The calls of libcrypto the hashes need, resolved once.
struct Crypto {
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) final = nullptr;
    decltype(&SHA256) oneShot = nullptr;
    QString error;
};

// A name the library lacks leaves the pointer null, which the check below turns into an error.
template <class Function> void resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

const Crypto &crypto()
{
    static const Crypto calls = [] {
        Crypto found;
        // With version 3 the search is for the library file of major version 3. The library is not
        // unloaded when this local object goes, so the resolved pointers stay valid.
        QLibrary library(QStringLiteral("crypto"), 3);
        resolve(library, "EVP_MD_CTX_new", found.newContext);
        resolve(library, "EVP_MD_CTX_free", found.freeContext);
        resolve(library, "EVP_sha256", found.sha256);
        resolve(library, "EVP_DigestInit_ex", found.init);
        resolve(library, "EVP_DigestUpdate", found.update);
        resolve(library, "EVP_DigestFinal_ex", found.final);
        resolve(library, "SHA256", found.oneShot);
        if (!found.newContext || !found.freeContext || !found.sha256 || !found.init ||
            !found.update || !found.final || !found.oneShot)
            found.error = library.errorString();
        return found;
    }();
    // The table is built only once, so when loading failed every later call throws again with the
    // same reason.
    if (!calls.error.isEmpty())
        throw std::runtime_error("SHA-256 is not available: " + calls.error.toStdString());
    return calls;
}

} // namespace

Sha256::Sha256() : m_context(crypto().newContext())
{
    auto *context = static_cast<EVP_MD_CTX *>(m_context);
    // A context that was created but could not be started is freed before the throw, because the
    // destructor does not run for a constructor that throws.
    if (!context || crypto().init(context, crypto().sha256(), nullptr) != 1) {
        crypto().freeContext(context);
        throw std::runtime_error("SHA-256 is not available");
    }
}

Sha256::~Sha256()
{
    crypto().freeContext(static_cast<EVP_MD_CTX *>(m_context));
}

void Sha256::addData(const void *data, std::size_t size)
{
    crypto().update(static_cast<EVP_MD_CTX *>(m_context), data, size);
}

QByteArray Sha256::result()
{
    // Sized for the largest digest, then cut to the length written: 32 bytes for SHA-256.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    crypto().final(static_cast<EVP_MD_CTX *>(m_context),
                   reinterpret_cast<unsigned char *>(digest.data()), &size);
    digest.truncate(int(size));
    return digest;
}

QByteArray Sha256::of(const void *data, std::size_t size)
{
    // SHA256_DIGEST_LENGTH is 32, the size the one-shot call writes.
    QByteArray digest(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    crypto().oneShot(static_cast<const unsigned char *>(data), size,
                     reinterpret_cast<unsigned char *>(digest.data()));
    return digest;
}

} // namespace data
