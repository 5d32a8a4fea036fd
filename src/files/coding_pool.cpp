#include "files/coding_pool.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <new>
#include <thread>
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

// Threads kept from pool to pool. A pool borrows one for each worker it wants rather than starting
// a thread, which would cost the mapping of a stack and the thread storage of the whole program
// for every document opened or saved; a thread whose work is done waits for the next. The threads
// live as long as the program.
class ThreadCrew {
  public:
    static ThreadCrew& Get() {
        static ThreadCrew* s_crew = new ThreadCrew;
        return *s_crew;
    }

    // Runs the task on a waiting thread, or on a new one; false when no thread could be started.
    bool Run(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_nIdle > m_tasks.size()) {
                m_tasks.push_back(std::move(task));
                m_wake.notify_one();
                return true;
            }
        }
        try {
            std::thread([this, first = std::move(task)]() mutable {
                first();
                first = nullptr;
                Loop();
            }).detach();
        } catch (...) {
            return false;
        }
        return true;
    }

  private:
    void Loop() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_nIdle;
                m_wake.wait(lock, [this] { return !m_tasks.empty(); });
                --m_nIdle;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    size_t m_nIdle = 0;  // threads waiting, each for one of the tasks to come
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
    std::unique_lock<std::mutex> lock(m_mutex);
    m_bClosing = true;
    m_work.notify_all();
    // The threads go back to the crew; none touches the pool once it has said it left.
    m_left.wait(lock, [this] { return m_nWorkers == 0; });
}

size_t TLCodingPool::WorkersFor(size_t nJobs) {
    const size_t cores = std::thread::hardware_concurrency();
    if (cores <= 1 || nJobs <= 1) return 0;
    return std::min(cores - 1, nJobs - 1);
}

TLCodingPool::Coder* TLCodingPool::ThreadCoder() {
    thread_local std::unique_ptr<Coder> t_coder;
    if (!t_coder) t_coder.reset(new (std::nothrow) Coder);
    return t_coder.get();
}

bool TLCodingPool::ClaimableLocked(size_t n) const {
    return n >= m_nNext && n < m_jobs.size() && (m_direction == compress || n < m_nTaken + m_nAhead);
}

void TLCodingPool::WakeWorkerLocked() {
    if (m_nSleeping > 0) m_work.notify_one();
}

void TLCodingPool::Submit(std::vector<BYTE> input) {
    m_nSubmittedBytes += input.size();
    auto job = std::make_unique<Job>();
    job->input = std::move(input);
    bool more = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (ClaimableLocked(m_jobs.size() - 1)) WakeWorkerLocked();
        more = m_nWorkers < m_nMaxWorkers && m_nSubmittedBytes >= (m_nStarted + 1) * m_nBytesPerWorker;
        if (more) {
            ++m_nWorkers;
            ++m_nStarted;
        }
    }
    if (more && !ThreadCrew::Get().Run([this] { WorkerLoop(); })) {
        // No more threads: the caller codes what the others leave.
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_nWorkers;
        m_nStarted = m_nMaxWorkers;
    }
}

TLCodingPool::Job* TLCodingPool::ClaimLocked() {
    if (!ClaimableLocked(m_nNext)) return nullptr;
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

void TLCodingPool::Run(Coder* coder, Job& job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        job.output = SpareLocked();
    }
    bool ok = false;
    if (coder) {
        try {
            const BYTE* key = m_nKeyLen ? m_key : nullptr;
            ok = m_direction == compress ? coder->Compress(job.input, job.output, key, m_nKeyLen)
                                         : coder->Expand(job.input, job.output, key, m_nKeyLen);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    GiveBackLocked(job.input);
    std::vector<BYTE>().swap(job.input);
    if (!ok) {
        GiveBackLocked(job.output);
        std::vector<BYTE>().swap(job.output);
    }
    job.bOk = ok;
    job.bDone = true;
    // Only the caller waits for jobs.
    if (m_bCallerWaits) m_done.notify_one();
}

void TLCodingPool::WorkerLoop() {
    Coder* coder = ThreadCoder();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bClosing) {
        Job* job = ClaimLocked();
        if (!job) {
            ++m_nSleeping;
            m_work.wait(lock);
            --m_nSleeping;
            continue;
        }
        lock.unlock();
        // Without a coder of its own the thread fails its jobs: the caller reads those streams itself.
        Run(coder, *job);
        lock.lock();
    }
    --m_nWorkers;
    m_left.notify_all();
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
            m_bCallerWaits = true;
            m_done.wait(lock);
            m_bCallerWaits = false;
            continue;
        }
        lock.unlock();
        Run(ThreadCoder(), *mine);
        lock.lock();
    }
    const BOOL ok = job.bOk;
    output = std::move(job.output);
    m_nTaken = std::max(m_nTaken, n + 1);
    // Expanding, the job taken lets one more beyond it start. A worker is woken once half the jobs
    // ahead may start, to code them in a row, rather than for each job taken: waking a thread costs
    // about what coding a short stream does.
    if (m_direction == expand && m_nSleeping > 0) {
        const size_t edge = std::min(m_nTaken + m_nAhead, m_jobs.size());
        if (edge > m_nNext && ((edge - m_nNext) * 2 >= m_nAhead || edge == m_jobs.size()))
            m_work.notify_one();
    }
    return ok;
}
