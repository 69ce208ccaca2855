/*
 * Builds a P-256 key and a certificate signed with that same key, in memory, while the object is
 * constructed. The two members are filled together and only when each step has succeeded, so a
 * failed build leaves both null and the PEM methods then give an empty text or false. Writing to a
 * file goes through the PEM text, which never holds the key.
 */
#include "self_signed_certificate.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <fstream>

namespace {

// Ten years of 365 days, 315,360,000 seconds, which still fits a 32-bit long; counted from now,
// not from the start of validity.
constexpr long kValidSeconds = 10L * 365 * 24 * 3600;

bool addExtension(X509* cert, int nid, const char* value) {
    // Issuer and subject are both this certificate, so the "hash" identifier is computed from its
    // own public key.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(ext);
    return added;
}

bool randomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return false;
    }
    bytes[0] &= 0x7f;  // serials are positive
    BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
    const bool set = number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    return set;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    std::unique_ptr<EVP_PKEY, FreeKey> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, FreeX509> cert(X509_new());
    if (!key || !cert) {
        return;
    }
    X509_NAME* name = X509_get_subject_name(cert.get());
    // The order matters: the issuer copies the subject once its CN is in, the key identifier needs
    // the public key, and the signature comes last because it covers all the rest. Version 2
    // stands for X.509 v3, which extensions require.
    const bool ok =
        X509_set_version(cert.get(), 2) == 1 && randomSerial(cert.get()) &&
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds) != nullptr &&
        X509_set_pubkey(cert.get(), key.get()) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                                   0) == 1 &&
        X509_set_issuer_name(cert.get(), name) == 1 &&
        addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
        addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
        addExtension(cert.get(), NID_subject_key_identifier, "hash") &&
        addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
        X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (ok) {
        certificate_ = std::move(cert);
        key_ = std::move(key);
    }
}

std::string SelfSignedCertificate::certificatePem() const {
    if (!valid()) {
        return "";
    }
    BIO* bio = BIO_new(BIO_s_mem());
    std::string pem;
    if (bio != nullptr && PEM_write_bio_X509(bio, certificate_.get()) == 1) {
        char* data = nullptr;
        // The pointer leads into the BIO's own buffer, so the text is copied before BIO_free.
        const long length = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(bio);
    return pem;
}

bool SelfSignedCertificate::writeCertificate(const std::string& path) const {
    const std::string pem = certificatePem();
    if (pem.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pem;
    return static_cast<bool>(out.flush());
}
