#pragma once

// Makes every archivable record class known to the unarchiver. Safe to call any number of times
// and from any thread; everything that reads archives calls it first.
void registerArchivableRecords();
