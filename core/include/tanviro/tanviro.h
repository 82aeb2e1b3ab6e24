/*
 * Tanviro core library: the C interface.
 *
 * Conventions
 *  - Text arguments are NUL-terminated UTF-8. A NULL pointer or text that is
 *    not valid UTF-8 counts as an absent argument.
 *  - Every function except tanviro_free_string returns a newly allocated JSON
 *    envelope {"success":...,"data":...,"error":...}. The caller owns it and
 *    releases it exactly once with tanviro_free_string.
 *  - No function throws, aborts or reports failure any other way than inside
 *    the envelope.
 *  - Times cross as doubles of Unix seconds; grades as 1 (again) to 4 (easy).
 *  - All functions may be called from any thread; vault calls are serialised
 *    by one process-wide lock.
 */
#ifndef TANVIRO_TANVIRO_H
#define TANVIRO_TANVIRO_H

#if defined(TANVIRO_BUILDING_LIBRARY)
#define TANVIRO_API __attribute__((visibility("default")))
#else
#define TANVIRO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* TANVIRO_TANVIRO_H */
