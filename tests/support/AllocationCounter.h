// Counts the heap allocations made through operator new while a count is open: the test
// executable replaces the global operator new and delete with ones that count and forward to
// malloc and free, so that a test can show a frame asks for no memory.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    // Starts counting on this thread from 0.
    AllocationCounter();
    // Stops counting.
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations made on this thread since the count began.
    std::size_t Count() const;
};
