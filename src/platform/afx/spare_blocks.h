// Freed blocks of one class, kept for the next objects of that class. A class whose objects come and
// go by the hundred (a table's cells with their frames and lines, a selection's nodes) declares
// DECLARE_SPARE_BLOCKS(C) in its body, and a block freed then costs a link, and the next object a
// block as cheap. Blocks of another size (a derived class) go to the heap as usual. At most kKeep
// blocks are kept per class and thread.
//
// Under the address sanitizer DECLARE_SPARE_BLOCKS adds nothing: a kept block would be handed to the
// very next object of its class, so a stale pointer would read a live object and nothing would be
// reported, where the sanitizer's own heap holds a freed block back and reports every use after
// delete. TL_SPARE_BLOCK_OPERATORS(C) keeps blocks in every build; its kept block is poisoned past
// its link, which stays readable for the leak check that follows the kept blocks through it.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TL_SPARE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_SPARE_ASAN 1
#endif
#endif

#if defined(TL_SPARE_ASAN)
#include <sanitizer/asan_interface.h>
#define TL_SPARE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TL_SPARE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TL_SPARE_POISON(p, n) ((void)(p), (void)(n))
#define TL_SPARE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <class T>
class TLSpareBlocks {
  public:
    static constexpr size_t kKeep = 4096;

    static void* Take(size_t size) {
        if (size != sizeof(T) || !t_pHead) return ::operator new(size);
        Spare* spare = t_pHead;
        t_pHead = spare->next;
        --t_nCount;
        TL_SPARE_UNPOISON(spare, sizeof(T));
        spare->~Spare();
        return spare;
    }

    static void* Take(size_t size, const std::nothrow_t&) noexcept {
        if (size != sizeof(T) || !t_pHead) return ::operator new(size, std::nothrow);
        return Take(size);
    }

    static void Give(void* p, size_t size) {
        if (!p) return;
        if (size != sizeof(T) || t_nCount >= kKeep) {
            ::operator delete(p);
            return;
        }
        static_assert(sizeof(T) >= sizeof(Spare) && alignof(T) >= alignof(Spare));
        t_pHead = new (p) Spare{t_pHead};
        ++t_nCount;
        TL_SPARE_POISON(reinterpret_cast<char*>(p) + sizeof(Spare), sizeof(T) - sizeof(Spare));
    }

  private:
    // A kept block, linked to the one kept before it.
    struct Spare {
        Spare* next;
    };
    static inline thread_local Spare* t_pHead = nullptr;
    static inline thread_local size_t t_nCount = 0;
};

// The class's own operator new and delete, plain and nothrow, keeping freed blocks.
#define TL_SPARE_BLOCK_OPERATORS(C)                                              \
    static void* operator new(size_t size) {                                     \
        return TLSpareBlocks<C>::Take(size);                                     \
    }                                                                            \
    static void* operator new(size_t size, const std::nothrow_t& tag) noexcept { \
        return TLSpareBlocks<C>::Take(size, tag);                                \
    }                                                                            \
    static void operator delete(void* p, size_t size) {                          \
        TLSpareBlocks<C>::Give(p, size);                                         \
    }                                                                            \
    static void operator delete(void* p, const std::nothrow_t&) noexcept {       \
        ::operator delete(p);                                                    \
    }

// TL_SPARE_BLOCKS_KEPT says whether DECLARE_SPARE_BLOCKS keeps blocks in this build.
#if defined(TL_SPARE_ASAN)
#define TL_SPARE_BLOCKS_KEPT 0
#define DECLARE_SPARE_BLOCKS(C)
#else
#define TL_SPARE_BLOCKS_KEPT 1
#define DECLARE_SPARE_BLOCKS(C) TL_SPARE_BLOCK_OPERATORS(C)
#endif

#undef TL_SPARE_POISON
#undef TL_SPARE_UNPOISON
#undef TL_SPARE_ASAN
