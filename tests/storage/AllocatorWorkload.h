// A fixed-seed run of allocator operations over several chains (create, write, seek, resize, destroy,
// commit) that checks after every step that each chain holds its data and that every cluster is on
// exactly one chain or list.
#pragma once

#include "storage/StorageAllocator.h"

#include <cstdint>
#include <string>
#include <vector>

// Runs the workload and commits, the first chain as the root element's data. Returns "" or what went wrong;
// rootBytes, when given, receives the root's data as it should read back (-1 where it is not known), and
// chainStarts the first cluster of every chain the workload left.
std::string RunAllocatorWorkload(ZEL::StorageAllocator& allocator, unsigned seed, int steps,
                                 std::vector<int>* rootBytes = nullptr,
                                 std::vector<std::uint32_t>* chainStarts = nullptr);

// "" when the root element's data reads back as expected.
std::string CheckRootData(ZEL::StorageAllocator& allocator, const std::vector<int>& expected);

// "" when the clusters of the root chain, the lists and the stored map add up to the map's count minus 2.
std::string CheckClusterCount(const ZEL::StorageAllocator& allocator, std::uint32_t chainClusters);
