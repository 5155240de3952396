// Files of numbers damaged wherever a reader must notice it: each field in
// turn replaced by something that is not a number of the file, and the file
// cut short after each field.  A reader that refuses the file must change
// nothing, whichever field is the bad one.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct DamagedFile {
    std::string content;
    std::string what;  // for the failure message
};

// The good fields joined with separator, each damage once per position, and
// every cut from no field to all but the last.
inline std::vector<DamagedFile> damaged_files(const std::vector<std::string>& good,
                                              const std::vector<std::string>& bad_values,
                                              const std::string& separator = "  ") {
    auto join = [&](const std::vector<std::string>& fields) {
        std::string s;
        for (const std::string& f : fields) s += f + separator;
        return s;
    };
    std::vector<DamagedFile> files;
    for (size_t at = 0; at < good.size(); ++at)
        for (const std::string& bad : bad_values) {
            std::vector<std::string> fields = good;
            fields[at] = bad;
            files.push_back({join(fields), "field " + std::to_string(at + 1) + " is " + bad});
        }
    for (size_t kept = 0; kept < good.size(); ++kept) {
        std::vector<std::string> fields(good.begin(), good.begin() + static_cast<long>(kept));
        files.push_back({join(fields), "only " + std::to_string(kept) + " fields"});
    }
    return files;
}

// What is not a finite number where "%lf" reads one.
inline const std::vector<std::string> not_finite_numbers = {"nan", "1e999", "-inf", "x",
                                                            "4x",  "1.5.2", "2.5e"};
// What gives no integer where "%d" reads one.
inline const std::vector<std::string> not_integers = {"x", "-", "99999999999", "+-3", ".5"};

}  // namespace test_support
