# Writes the service worker into the browser build's folder with its Version: a digest of the
# page's other files as they were built, so that each build has a worker, and a cache, of its
# own (sw.js).
#
#   cmake -DSOURCE=sw.js -DOUTPUT=dist/sw.js "-DFILES=dist/index.html;..." -P StampServiceWorker.cmake
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SOURCE}" text)
string(REPLACE "@SYLLOGRID_WEB_VERSION@" "${version}" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
