// The whole-process reference for bench/profile_process.sh: loads an XML file with pugixml and
// saves it again, as "qvctl profile normalize" loads a profile and writes it out.
#include <pugixml.hpp>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    pugi::xml_document doc;
    if (!doc.load_file(argv[1])) return 1;
    return doc.save_file(argv[2], "", pugi::format_raw | pugi::format_no_declaration) ? 0 : 1;
}
