/*
 * Declares one registration function per group of benchmark cases, each taking one back end.
 */
#pragma once

struct Backend;

void registerStatementCases(const Backend &backend);
void registerScreenCases(const Backend &backend);
void registerWriterCases(const Backend &backend);
void registerStartUpCases(const Backend &backend);
