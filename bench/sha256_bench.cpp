// The request digest against OpenSSL's on the 64-byte texts the client signs; compare the two
// lines of one run for the ratio.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "service/sha256.h"

namespace {

const std::string kText(64, 'k');

void BM_Sha256Hex(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sha256(kText));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kText.size()));
}
BENCHMARK(BM_Sha256Hex);

void BM_Sha256Raw(benchmark::State& state) {
    unsigned char digest[SHA256::kDigestSize];
    for (auto _ : state) {
        SHA256 ctx;
        ctx.init();
        ctx.update(reinterpret_cast<const unsigned char*>(kText.data()),
                   static_cast<uint32_t>(kText.size()));
        ctx.final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kText.size()));
}
BENCHMARK(BM_Sha256Raw);

void BM_OpensslSha256(benchmark::State& state) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(kText.data(), kText.size(), digest, &length, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kText.size()));
}
BENCHMARK(BM_OpensslSha256);

}  // namespace
