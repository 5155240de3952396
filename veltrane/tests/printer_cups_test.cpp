// The print-out through the real printing system: a private print server of
// the test's own (configuration, spool, logs and socket in a temporary
// folder; nothing of the machine's printing is touched), a queue whose device
// is a file, and the program pointed at it with CUPS_SERVER.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/hosts/headless.h"
#include "pc/printer.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "veltrane/utility.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pc::headless::attr_at;
using pc::headless::text_at;

constexpr double bank[solver::REGISTER_COUNT] = {1234.56, -0.000123, 0, 0, 0, 0, 0, 0, 6.02e23};
const std::string expected_printout =
    "\n <====> REGISTERS <====> \n #1 :1.2346e+003\n #2 :-1.2300e-004\n #3 :0.0000e+000"
    "\n #4 :0.0000e+000\n #5 :0.0000e+000\n #6 :0.0000e+000\n #7 :0.0000e+000"
    "\n #8 :0.0000e+000\n #9 :6.0200e+023\n\n";

// A queue with a driver whose only filter passes the bytes through: a queue
// without one (a raw queue) hands a file device nothing at all.
const char* const pass_through_ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSTHRU.PPD"
*Manufacturer: "Test"
*Product: "(Pass-through)"
*ModelName: "Pass-through"
*ShortNickName: "Pass-through"
*NickName: "Pass-through"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// The system folders come before PATH, since an ordinary user's PATH often leaves out the sbin
// folders where cupsd lives. An empty result means nothing executable was found.
std::string find_program(const std::string& name) {
    std::vector<std::string> dirs = {"/usr/sbin", "/usr/bin", "/sbin", "/bin"};
    if (const char* path = getenv("PATH")) {
        std::stringstream s(path);
        for (std::string d; std::getline(s, d, ':');) dirs.push_back(d);
    }
    for (const auto& d : dirs) {
        std::string candidate = d + "/" + name;
        if (!d.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// A file that cannot be opened reads as an empty string, so logs() can be called before the server
// has written anything.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts argv with stdout and stderr to out; the process id, or 0.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& out) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added: descriptor 1 has to be open on the file before
    // it is copied to 2. Input from /dev/null keeps a tool from waiting at the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : 0;
}

void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& line : lines) out << line << "\n";
}

bool can_connect(const std::string& socket_path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket_path.c_str(), sizeof addr.sun_path - 1);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// Sets or clears environment variables for the life of the object.
class Environment {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        // Only the first change of a name saves the old value, so setting it again still restores
        // what was there before the object. The text is copied because setenv may invalidate the
        // pointer from getenv.
        if (!saved_.count(name)) {
            const char* old = getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Gives each test a print server of its own. SetUp starts cupsd, waits until it answers and only
// then points the environment at it. TearDown also runs after a skip or a failed SetUp, so it
// checks what was really started. env_ restores the variables when the fixture is destroyed, after
// TearDown.
class PrivateCups : public ::testing::Test {
protected:
    void SetUp() override {
        cupsd_ = find_program("cupsd");
        if (cupsd_.empty())
            GTEST_SKIP() << "cupsd is not installed (Debian package cups): the print-out "
                            "through a real print server is not tested here";
        for (const char* tool :
             {"lpadmin", "lpstat", "cupsdisable", "cupsenable", "cupsreject", "cupsaccept"}) {
            tools_[tool] = find_program(tool);
            ASSERT_FALSE(tools_[tool].empty())
                << tool << " is missing (Debian package cups-client)";
        }
        // Unix socket paths are short; the temporary folder stays under /tmp.
        char pattern[] = "/tmp/veltrane-cups-XXXXXX";
        // mkdtemp writes the final name over the X's, so pattern has to be a writable array. dir_
        // is set only on success; while it is empty, TearDown deletes nothing.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // A server started as root runs its filters as another user, who must reach the spool.
        ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
        // The log folder must exist before the server is spawned, since opening its output file
        // creates the file but no folder.
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "client", "home"})
            fs::create_directory(dir_ / sub);
        socket_ = (dir_ / "cups.sock").string();
        output_ = dir_ / "printer.out";

        const std::string d = dir_.string();
        // The one Listen line is the local socket, so no network port is opened, and the policy
        // asks for no password, which lets lpadmin set up queues unattended.
        write_lines(dir_ / "cupsd.conf",
                    {"Listen " + socket_, "LogLevel info", "Browsing No", "WebInterface No",
                     "DefaultAuthType None", "<Location />", "  Order allow,deny", "  Allow all",
                     "</Location>", "<Policy default>", "  <Limit All>", "    Order deny,allow",
                     "  </Limit>", "</Policy>"});
        // FileDevice Yes is what lets a queue print to a file; cupsd refuses such a device by
        // default.
        write_lines(
            dir_ / "cups-files.conf",
            {"ServerRoot " + d, "RequestRoot " + d + "/spool", "TempDir " + d + "/tmp",
             "CacheDir " + d + "/cache", "StateDir " + d + "/state",
             "ErrorLog " + d + "/log/error_log", "AccessLog " + d + "/log/access_log",
             "PageLog " + d + "/log/page_log", "Printcap " + d + "/printcap", "FileDevice Yes"});
        std::ofstream(dir_ / "pass-through.ppd") << pass_through_ppd;

        // With -f the server stays in the foreground, so this process id is the server's own and
        // TearDown can signal it and wait for it.
        cupsd_pid_ = spawn({cupsd_, "-f", "-c", (dir_ / "cupsd.conf").string(), "-s",
                            (dir_ / "cups-files.conf").string()},
                           dir_ / "log/cupsd.out");
        ASSERT_NE(cupsd_pid_, 0) << "cupsd could not be started";
        auto deadline = std::chrono::steady_clock::now() + 15s;
        while (!can_connect(socket_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(can_connect(socket_)) << "the private cupsd does not answer\n" << logs();

        // Only the private server, and no default from the user's or the machine's options.
        env_.set("CUPS_SERVER", socket_);
        // The client folder is empty, so no client.conf is found there, and the empty HOME has no
        // lpoptions. LPDEST and PRINTER are cleared because either could name a default queue
        // ahead of the server's.
        env_.set("CUPS_SERVERROOT", (dir_ / "client").string());
        env_.set("HOME", (dir_ / "home").string());
        env_.set("LPDEST", std::nullopt);
        env_.set("PRINTER", std::nullopt);

        test_support::start_afresh(host_);
        pc::printer::set_recorder(nullptr);
        std::copy(bank, bank + solver::REGISTER_COUNT, solver::register_bank);
    }

    void TearDown() override {
        pc::set_host(nullptr);
        // kill with process id 0 would signal the test's whole process group, so a server that
        // never started must be passed over.
        if (cupsd_pid_ > 0) {
            kill(cupsd_pid_, SIGTERM);
            int status = 0;
            auto deadline = std::chrono::steady_clock::now() + 10s;
            // waitpid gives 0 only while the server still runs. After ten seconds it is killed,
            // and the blocking wait collects it so that no zombie is left.
            while (waitpid(cupsd_pid_, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    kill(cupsd_pid_, SIGKILL);
                    waitpid(cupsd_pid_, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(20ms);
            }
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Runs a client tool against the private server; its exit status.
    int tool(const std::string& name, std::vector<std::string> args,
             std::string* output = nullptr) {
        args.insert(args.begin(), {tools_[name], "-h", socket_});
        fs::path out = dir_ / "log/tool.out";
        pid_t pid = spawn(args, out);
        int status = -1;
        // A tool that did not start or was ended by a signal gives -1, which no normal exit status
        // can equal.
        if (pid == 0 || waitpid(pid, &status, 0) != pid) return -1;
        if (output) *output = file_text(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> queue_args() {
        std::string device = "file://" + output_.string();
        std::string ppd = (dir_ / "pass-through.ppd").string();
        // After -p, -E enables the queue and makes it accept jobs; placed before -p it would ask
        // for encryption instead.
        return {"-p", "testq", "-E", "-v", device, "-P", ppd};
    }

    // lpstat lists a finished job under the queue's name and a number, such as testq-1. Cancelled
    // and aborted jobs count as completed too, so the test still has to compare the bytes.
    bool job_completed() {
        std::string listed;
        tool("lpstat", {"-W", "completed", "-o", "testq"}, &listed);
        return listed.find("testq-") != std::string::npos;
    }

    std::string logs() {
        return file_text(dir_ / "log/cupsd.out") + file_text(dir_ / "log/error_log");
    }

    std::string message() { return text_at(23, 14, 65); }

    std::string cupsd_;
    std::map<std::string, std::string> tools_;
    fs::path dir_, output_;
    std::string socket_;
    pid_t cupsd_pid_ = 0;
    Environment env_;
    pc::headless::HeadlessHost host_;
};

TEST_F(PrivateCups, PrintOutReachesTheDefaultQueueByteForByte) {
    ASSERT_EQ(tool("lpadmin", queue_args()), 0) << logs();
    ASSERT_EQ(tool("lpadmin", {"-d", "testq"}), 0) << logs();
    EXPECT_EQ(pc::printer::status() & pc::printer::STATUS_IO_ERROR, 0);

    host_.keys(" ");  // top of form
    veltrane::print_registers();
    EXPECT_EQ(message().substr(0, 34), "Printing in Progress...Please Wait");
    EXPECT_EQ(attr_at(23, 14), 3);

    // The program returns once the job is handed over, while the filter and the device work on in
    // the server; the output file is read only after the job is listed as completed.
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!job_completed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(job_completed()) << logs();
    EXPECT_EQ(file_text(output_), expected_printout);
    // A carriage return added to each of the 12 line feeds, for example, would make 194 bytes.
    EXPECT_EQ(fs::file_size(output_), 182u);
}

// Each step leaves the server as the next one needs it.
TEST_F(PrivateCups, PrinterNotReadyUnlessADefaultQueueTakesJobs) {
    struct Step {
        const char* what;
        const char* tool;
        std::vector<std::string> args;
        bool ready;
    } steps[] = {
        {"no queue at all", nullptr, {}, false},
        {"a queue but no default destination", "lpadmin", queue_args(), false},
        {"the queue made the default", "lpadmin", {"-d", "testq"}, true},
        {"the default stopped", "cupsdisable", {"testq"}, false},
        {"the default started again", "cupsenable", {"testq"}, true},
        {"the default rejecting jobs", "cupsreject", {"testq"}, false},
        {"the default accepting jobs again", "cupsaccept", {"testq"}, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.tool) {
            ASSERT_EQ(tool(step.tool, step.args), 0) << logs();
        }
        bool ready = (pc::printer::status() & pc::printer::STATUS_IO_ERROR) == 0;
        EXPECT_EQ(ready, step.ready);
        // The ready steps stop here and print nothing, so the output file must still be absent at
        // every later step that is not ready.
        if (step.ready) continue;
        pc::reset_machine();
        host_.keys(" ");  // the message waits for a key
        veltrane::print_registers();
        EXPECT_EQ(message().substr(0, 18), "Printer not ready.");
        EXPECT_EQ(attr_at(23, 14), 12);
        // One key was queued and the not-ready message took it, so no top-of-form prompt came
        // before the message.
        EXPECT_EQ(host_.pending(), 0u);
        EXPECT_FALSE(fs::exists(output_));
    }
}

// Stands outside the fixture, so it runs on machines without cupsd too. The socket's folder does
// not exist, which makes every connection fail; env puts the variables back at the end of the
// test.
TEST(PrinterWithoutServer, ReadsAsNotReady) {
    Environment env;
    env.set("CUPS_SERVER", "/nonexistent/veltrane-test/cups.sock");
    env.set("LPDEST", std::nullopt);
    env.set("PRINTER", std::nullopt);
    pc::printer::set_recorder(nullptr);
    EXPECT_EQ(pc::printer::status() & pc::printer::STATUS_IO_ERROR, pc::printer::STATUS_IO_ERROR);
    EXPECT_FALSE(pc::printer::print("\n"));
}

}  // namespace
