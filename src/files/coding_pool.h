// Many independent code streams compressed or expanded at once: the jobs go in in order, worker
// threads code them (each with a coder of its own), and their results come out in the order they went
// in, so that what is written or read does not depend on which thread did the work. A caller waiting
// for a job that no worker has started codes it itself; with no workers everything is coded by the
// caller. The worker threads are kept by the program and lent to one pool after another.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/types.h"

class TLCodingPool {
  public:
    enum Direction { compress, expand };

    // Expanding, a stream whose plain bytes outgrow this is given back undone: the caller reads it
    // through the ordinary stream file, which holds one stream's plain bytes at a time.
    static constexpr size_t kMaxPooledPlain = size_t(8) << 20;

    // Codes with the key (null or nKeyLen 0: none). Up to nWorkers threads, one started for each
    // nBytesPerWorker bytes submitted, so that a few short streams are coded by the caller alone;
    // expanding, workers run at most nAhead jobs beyond the last one taken.
    TLCodingPool(Direction direction, const BYTE* pKey, BYTE nKeyLen, size_t nWorkers, size_t nBytesPerWorker,
                 size_t nAhead);
    ~TLCodingPool();
    TLCodingPool(const TLCodingPool&) = delete;
    TLCodingPool& operator=(const TLCodingPool&) = delete;

    // Worker threads worth having for nJobs jobs on this machine, leaving one core to the caller.
    static size_t WorkersFor(size_t nJobs);

    // Adds the bytes of the next stream (plain to compress, coded to expand); jobs are numbered from 0.
    void Submit(std::vector<BYTE> input);
    // Waits for job n (taken once, in order) and hands over its output; FALSE when it could not be
    // coded (the coder's tables, memory, or, expanding, plain bytes beyond kMaxPooledPlain).
    BOOL Take(size_t n, std::vector<BYTE>& output);
    // Buffers go round between the caller and the threads rather than back to the allocator, which
    // would hand fresh pages to the next thread that asks: an empty buffer to fill for Submit, and a
    // buffer the caller is done with.
    std::vector<BYTE> SpareBuffer();
    void GiveBack(std::vector<BYTE> buffer);

  private:
    struct Job;
    class Coder;

    // The coder of the calling thread, kept from pool to pool so that its tables are allocated once;
    // null when memory runs out.
    static Coder* ThreadCoder();
    void WorkerLoop();
    // Under the lock: whether a thread may start job n; the next job a thread may start, or null;
    // one sleeping worker woken; a spare buffer, or an empty one.
    bool ClaimableLocked(size_t n) const;
    Job* ClaimLocked();
    void WakeWorkerLocked();
    std::vector<BYTE> SpareLocked();
    void GiveBackLocked(std::vector<BYTE>& buffer);
    // Codes the job (fails it without a coder) and marks it done.
    void Run(Coder* coder, Job& job);

    const Direction m_direction;
    BYTE m_key[256] = {};
    BYTE m_nKeyLen = 0;
    const size_t m_nAhead;
    const size_t m_nMaxWorkers;
    const size_t m_nBytesPerWorker;
    size_t m_nSubmittedBytes = 0;  // the caller's alone

    std::mutex m_mutex;
    std::condition_variable m_work;  // a job may be started, or the pool closes
    std::condition_variable m_done;  // a job was finished while the caller waits
    std::condition_variable m_left;  // a worker left the pool
    std::vector<std::unique_ptr<Job>> m_jobs;
    std::vector<std::vector<BYTE>> m_spare;
    size_t m_nNext = 0;      // the first job no thread has started
    size_t m_nTaken = 0;     // jobs handed out by Take
    size_t m_nWorkers = 0;   // threads lent to the pool and not yet gone back
    size_t m_nStarted = 0;   // threads asked for
    size_t m_nSleeping = 0;  // workers waiting for a job
    bool m_bCallerWaits = false;
    bool m_bClosing = false;
};
