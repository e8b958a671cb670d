# Values the system treats as build settings. Defaults point at the local fake service so a
# fresh build runs against it; secrets default to empty and are never committed.
set(KELVORA_SERVICE_HOST "http://127.0.0.1:8765" CACHE STRING "Address of the web service (scheme, host, port)")
set(KELVORA_WEB_SITE_HOST "http://127.0.0.1:8765" CACHE STRING "Address of the public web site")
set(KELVORA_SCHOLARSHIP_SITE_HOST "http://127.0.0.1:8765" CACHE STRING "Address of the scholarship site")
set(KELVORA_ANALYTICS_COLLECT_HOST "http://127.0.0.1:8765" CACHE STRING "Address of the analytics collect endpoint")
set(KELVORA_ANALYTICS_MEASUREMENT_ID "" CACHE STRING "Analytics measurement id (empty turns analytics off)")
set(KELVORA_ANALYTICS_API_SECRET "" CACHE STRING "Analytics API secret (empty turns analytics off)")
# The card gateway's public key only: no secret key is ever in the program. The default is the
# demo key the fake service's gateway accepts; empty turns card payments off.
set(KELVORA_CARD_GATEWAY_HOST "http://127.0.0.1:8765/card-gateway" CACHE STRING "Address of the card payment gateway")
set(KELVORA_CARD_GATEWAY_PUBLIC_KEY "FLWPUBK_TEST-0123456789abcdef0123456789abcdef-X" CACHE STRING
    "Public key of the card payment gateway (empty turns card payments off)")
set(KELVORA_COMPANY_NAME "Kelvora" CACHE STRING "Company name that names the data folders")
set(KELVORA_PRODUCT_NAME "kelvora" CACHE STRING "Product name that names the data folders")
set(KELVORA_WHATSAPP_GROUP_NUMBER "+234 000 000 0000" CACHE STRING "Telephone number of the WhatsApp study group that paid members join")
set(KELVORA_DATA_FOLDER_NAME "KelvoraData" CACHE STRING "Name of the per-user data folder (C:\\Users\\Public\\<name> on Windows)")
set(KELVORA_PROBE_URLS
    "http://127.0.0.1:8766/probe/1;http://127.0.0.1:8766/probe/2;http://127.0.0.1:8766/probe/3;http://127.0.0.1:8766/probe/4"
    CACHE STRING "The four addresses the reachability check sends HEAD to (semicolon list)")

# Lets the tests run several copies of the whole program side by side, each against a fake service
# on ports of its own (KELVORA_SERVICE_HOST, KELVORA_PROBE_HOST); never on in a build for students.
option(KELVORA_ADDRESSES_FROM_ENVIRONMENT "Let the environment move the local demo service's addresses (tests only)"
       ${KELVORA_BUILD_TESTS})
if(KELVORA_ADDRESSES_FROM_ENVIRONMENT)
  set(KELVORA_ADDRESSES_FROM_ENVIRONMENT_CXX true)
else()
  set(KELVORA_ADDRESSES_FROM_ENVIRONMENT_CXX false)
endif()
# The whole-program tests reach a seam or two inside the shared application; a build without the
# tests (a student's) keeps them hidden.
if(KELVORA_BUILD_TESTS)
  set(KELVORA_EXPORTS_TEST_SEAMS 1)
else()
  set(KELVORA_EXPORTS_TEST_SEAMS 0)
endif()

string(REPLACE ";" "\", \"" KELVORA_PROBE_URLS_C "${KELVORA_PROBE_URLS}")
set(KELVORA_APP_VERSION "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/kelvora/build_settings.h @ONLY)
