#include "files/coding_pool.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "files/lzw_coder.h"

struct TLCodingPool::Job {
    std::vector<BYTE> input;
    std::vector<BYTE> output;
    bool bDone = false;
    bool bOk = false;
};

// A coder with its port over one job's bytes at a time.
class TLCodingPool::Coder : private TLLzwCoder::Port {
  public:
    Coder() : m_coder(*this) {}

    bool Compress(const std::vector<BYTE>& plain, std::vector<BYTE>& coded, const BYTE* pKey, BYTE nKeyLen) {
        m_pOut = &coded;
        if (!m_coder.BeginCompress(TRUE, pKey, nKeyLen)) return false;
        for (size_t done = 0; done < plain.size();) {
            const UINT n = UINT(std::min<size_t>(plain.size() - done, 1u << 30));
            m_coder.CompressBlock(plain.data() + done, n);
            done += n;
        }
        m_coder.EndCompress();
        return true;
    }

    bool Expand(const std::vector<BYTE>& coded, std::vector<BYTE>& plain, const BYTE* pKey, BYTE nKeyLen) {
        m_pIn = &coded;
        m_nRead = 0;
        if (!m_coder.BeginDecompress(TRUE, pKey, nKeyLen)) return false;
        // In steps that double, up to one byte beyond the limit: a stream that reaches it stops there.
        size_t step = size_t(16) << 10;
        bool fits = true;
        for (;;) {
            const size_t have = plain.size();
            if (have > kMaxPooledPlain) {
                fits = false;
                break;
            }
            const size_t want = std::min(step, kMaxPooledPlain + 1 - have);
            plain.resize(have + want);
            const UINT got = m_coder.DecompressBlock(plain.data() + have, UINT(want));
            plain.resize(have + got);
            if (got < want) break;
            step *= 2;
        }
        m_coder.DropInput();
        return fits;
    }

  private:
    UINT ReadCoded(void* lpBuf, UINT nCount) override {
        const size_t n = std::min<size_t>(nCount, m_pIn->size() - m_nRead);
        if (n) std::memcpy(lpBuf, m_pIn->data() + m_nRead, n);
        m_nRead += n;
        return UINT(n);
    }
    void WriteCoded(const void* lpBuf, UINT nCount) override {
        const BYTE* p = static_cast<const BYTE*>(lpBuf);
        m_pOut->insert(m_pOut->end(), p, p + nCount);
    }

    TLLzwCoder m_coder;
    std::vector<BYTE>* m_pOut = nullptr;
    const std::vector<BYTE>* m_pIn = nullptr;
    size_t m_nRead = 0;
};

namespace {

// Coders left by worker threads that ended, for the threads of the next pool: their tables and
// window are allocated and touched once, not for every document opened or saved. As many are kept
// as threads may run at once.
class SpareCoders {
  public:
    template <class Coder>
    static std::unique_ptr<Coder> Take() {
        std::lock_guard<std::mutex> lock(Mutex());
        std::vector<std::unique_ptr<Coder>>& list = List<Coder>();
        if (list.empty()) return std::unique_ptr<Coder>(new (std::nothrow) Coder);
        std::unique_ptr<Coder> coder = std::move(list.back());
        list.pop_back();
        return coder;
    }
    template <class Coder>
    static void GiveBack(std::unique_ptr<Coder> coder) {
        if (!coder) return;
        std::lock_guard<std::mutex> lock(Mutex());
        std::vector<std::unique_ptr<Coder>>& list = List<Coder>();
        if (list.size() < std::max<size_t>(std::thread::hardware_concurrency(), 1))
            list.push_back(std::move(coder));
    }

  private:
    static std::mutex& Mutex() {
        static std::mutex s_mutex;
        return s_mutex;
    }
    template <class Coder>
    static std::vector<std::unique_ptr<Coder>>& List() {
        static std::vector<std::unique_ptr<Coder>> s_list;
        return s_list;
    }
};

}  // namespace

TLCodingPool::TLCodingPool(Direction direction, const BYTE* pKey, BYTE nKeyLen, size_t nWorkers,
                           size_t nBytesPerWorker, size_t nAhead)
    : m_direction(direction),
      m_nAhead(std::max<size_t>(nAhead, 1)),
      m_nMaxWorkers(nWorkers),
      m_nBytesPerWorker(std::max<size_t>(nBytesPerWorker, 1)) {
    if (pKey && nKeyLen > 0) {
        std::memcpy(m_key, pKey, nKeyLen);
        m_nKeyLen = nKeyLen;
    }
}

TLCodingPool::~TLCodingPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bClosing = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_workers) t.join();
}

size_t TLCodingPool::WorkersFor(size_t nJobs) {
    const size_t cores = std::thread::hardware_concurrency();
    if (cores <= 1 || nJobs <= 1) return 0;
    return std::min(cores - 1, nJobs - 1);
}

void TLCodingPool::Submit(std::vector<BYTE> input) {
    m_nSubmittedBytes += input.size();
    auto job = std::make_unique<Job>();
    job->input = std::move(input);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_work.notify_one();
    if (m_workers.size() < m_nMaxWorkers && m_nSubmittedBytes >= (m_workers.size() + 1) * m_nBytesPerWorker) {
        try {
            m_workers.emplace_back([this] { WorkerLoop(); });
        } catch (...) {
            // No more threads: the caller codes what the others leave.
        }
    }
}

TLCodingPool::Job* TLCodingPool::ClaimLocked() {
    if (m_nNext >= m_jobs.size()) return nullptr;
    if (m_direction == expand && m_nNext >= m_nTaken + m_nAhead) return nullptr;
    return m_jobs[m_nNext++].get();
}

std::vector<BYTE> TLCodingPool::SpareLocked() {
    if (m_spare.empty()) return {};
    std::vector<BYTE> buffer = std::move(m_spare.back());
    m_spare.pop_back();
    return buffer;
}

void TLCodingPool::GiveBackLocked(std::vector<BYTE>& buffer) {
    // Enough for the jobs in flight; more are let go.
    const size_t kMaxSpare = 64;
    if (buffer.capacity() == 0 || m_spare.size() >= kMaxSpare) return;
    buffer.clear();
    m_spare.push_back(std::move(buffer));
}

std::vector<BYTE> TLCodingPool::SpareBuffer() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return SpareLocked();
}

void TLCodingPool::GiveBack(std::vector<BYTE> buffer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    GiveBackLocked(buffer);
}

void TLCodingPool::Run(Coder& coder, Job& job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        job.output = SpareLocked();
    }
    bool ok = false;
    try {
        const BYTE* key = m_nKeyLen ? m_key : nullptr;
        ok = m_direction == compress ? coder.Compress(job.input, job.output, key, m_nKeyLen)
                                     : coder.Expand(job.input, job.output, key, m_nKeyLen);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        GiveBackLocked(job.input);
        std::vector<BYTE>().swap(job.input);
        if (!ok) {
            GiveBackLocked(job.output);
            std::vector<BYTE>().swap(job.output);
        }
        job.bOk = ok;
        job.bDone = true;
    }
    // Only the caller waits for jobs.
    m_done.notify_one();
}

void TLCodingPool::WorkerLoop() {
    std::unique_ptr<Coder> coder;
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [&] { return m_bClosing || (job = ClaimLocked()) != nullptr; });
            if (!job) break;
        }
        if (!coder) coder = SpareCoders::Take<Coder>();
        if (!coder) {
            // Without a coder of its own the thread gives the job back and stops.
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                job->bOk = false;
                job->bDone = true;
            }
            m_done.notify_all();
            return;
        }
        Run(*coder, *job);
    }
    SpareCoders::GiveBack(std::move(coder));
}

BOOL TLCodingPool::Take(size_t n, std::vector<BYTE>& output) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (n >= m_jobs.size()) return FALSE;
    Job& job = *m_jobs[n];
    while (!job.bDone) {
        // Rather than wait, the caller codes a job no worker started: this one or those before it
        // first, then (while a worker holds this one) those after it that a worker may start.
        Job* mine = m_nNext <= n ? m_jobs[m_nNext++].get() : ClaimLocked();
        if (!mine) {
            m_done.wait(lock);
            continue;
        }
        lock.unlock();
        // The caller's coder stays with its thread from pool to pool: its tables are allocated once.
        thread_local std::unique_ptr<Coder> t_callerCoder;
        if (!t_callerCoder) t_callerCoder.reset(new (std::nothrow) Coder);
        if (t_callerCoder) {
            Run(*t_callerCoder, *mine);
            lock.lock();
        } else {
            lock.lock();
            mine->bDone = true;
            mine->bOk = false;
        }
    }
    const BOOL ok = job.bOk;
    output = std::move(job.output);
    m_nTaken = std::max(m_nTaken, n + 1);
    lock.unlock();
    // Expanding, the job taken lets one more beyond it start.
    if (m_direction == expand) m_work.notify_one();
    return ok;
}
