# The packaging files that list the models or the languages (udev rule, metainfo modaliases,
# shell completion) are written from the tables themselves when the project is configured: a
# small program that includes the tables prints their facts, and configure_file fills the
# templates. The tables stay the C++ the code reads; CMake never parses C++.
set(qv_fact_sources ${PROJECT_SOURCE_DIR}/packaging/ModelFacts.cpp ${PROJECT_SOURCE_DIR}/hwi/include/hwi/Models.h
  ${PROJECT_SOURCE_DIR}/core/language/Language.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qv_fact_sources})
try_run(qv_facts_exit qv_facts_built
  SOURCES ${PROJECT_SOURCE_DIR}/packaging/ModelFacts.cpp
  CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR};${PROJECT_SOURCE_DIR}/hwi/include"
  CXX_STANDARD 20
  CXX_STANDARD_REQUIRED ON
  COMPILE_OUTPUT_VARIABLE qv_facts_log
  RUN_OUTPUT_VARIABLE qv_facts)
if(NOT qv_facts_built OR NOT qv_facts_exit EQUAL 0)
  message(FATAL_ERROR "The model table's facts for the packaging files could not be read:\n${qv_facts_log}")
endif()

set(QV_UDEV_LINES "")
set(QV_MODALIASES "")
set(QV_MODEL_VALUES "")
set(QV_LANGUAGE_CODES "")
set(qv_model_names "")
string(REPLACE "\n" ";" qv_fact_lines "${qv_facts}")
foreach(line IN LISTS qv_fact_lines)
  if(line MATCHES "^interface ([0-9a-f]+)$")
    set(qv_interface ${CMAKE_MATCH_1})
  elseif(line MATCHES "^model ([0-9]+) ([0-9a-f]+) ([0-9a-f]+) (.+)$")
    set(value ${CMAKE_MATCH_1})
    set(vendor ${CMAKE_MATCH_2})
    set(product ${CMAKE_MATCH_3})
    list(APPEND qv_model_names "${CMAKE_MATCH_4}")
    string(APPEND QV_UDEV_LINES "KERNEL==\"hidraw*\", ATTRS{idVendor}==\"${vendor}\", ATTRS{idProduct}==\"${product}\", "
      "IMPORT{builtin}=\"usb_id\", ENV{ID_USB_INTERFACE_NUM}==\"${qv_interface}\", TAG+=\"uaccess\"\n")
    string(TOUPPER "${vendor}" vendor_upper)
    string(TOUPPER "${product}" product_upper)
    string(APPEND QV_MODALIASES "    <modalias>usb:v${vendor_upper}p${product_upper}d*</modalias>\n")
    list(APPEND QV_MODEL_VALUES ${value})
  elseif(line MATCHES "^language (.+)$")
    list(APPEND QV_LANGUAGE_CODES ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT QV_MODEL_VALUES OR NOT QV_LANGUAGE_CODES)
  message(FATAL_ERROR "The model table's facts name no model or no language:\n${qv_facts}")
endif()
# configure_file keeps a template's own line end after the placeholder.
string(REGEX REPLACE "\n$" "" QV_UDEV_LINES "${QV_UDEV_LINES}")
string(REGEX REPLACE "\n$" "" QV_MODALIASES "${QV_MODALIASES}")
# The shell completion's word lists: "1 2 3", "--virtual-keyboard=1 ...", "zh-CN en-US".
list(JOIN QV_MODEL_VALUES " " QV_MODEL_WORDS)
list(TRANSFORM QV_MODEL_VALUES PREPEND "--virtual-keyboard=" OUTPUT_VARIABLE qv_vk_options)
list(JOIN qv_vk_options " " QV_VIRTUAL_KEYBOARD_WORDS)
list(JOIN QV_LANGUAGE_CODES " " QV_LANGUAGE_WORDS)
# The metainfo's prose: "39QV(XRGB)Ble, 39QV(S)Ble and 39QV(S)".
list(POP_BACK qv_model_names qv_last_name)
list(JOIN qv_model_names ", " QV_MODEL_NAMES)
if(QV_MODEL_NAMES)
  string(APPEND QV_MODEL_NAMES " and ")
endif()
string(APPEND QV_MODEL_NAMES "${qv_last_name}")

set(QV_GENERATED_PACKAGING ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/70-39qv-keyboard.rules.in
  ${QV_GENERATED_PACKAGING}/70-39qv-keyboard.rules @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/completion/qvctl.in ${QV_GENERATED_PACKAGING}/completion/qvctl @ONLY)
