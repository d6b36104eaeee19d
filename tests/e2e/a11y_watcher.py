"""An accessibility client that watches the program as a screen reader does: its own process on
the test's buses, with the AT-SPI library's own caching (as Orca has it), listening to the
events a screen reader listens to and reading the state of each event's object as it comes.
What it knows of an object is then what its cache holds, kept up to date by the events alone.

Started by WatchingClient below (the harness's buses must be up, accessible=True); it answers
lines on its standard input:

    tree <pid> <window name>   the window's subtree as the client holds it: one JSON line a node,
                               [depth, role, name, sorted states], then "end"
"""
import json
import os
import subprocess
import sys

# What Orca 43 listens to (its event manager's list).
EVENTS = (
    "focus:", "window:activate", "window:deactivate", "window:create", "window:destroy",
    "object:children-changed:add", "object:children-changed:remove",
    "object:property-change:accessible-name", "object:property-change:accessible-description",
    "object:property-change:accessible-value", "object:state-changed:active",
    "object:state-changed:checked", "object:state-changed:expanded", "object:state-changed:focused",
    "object:state-changed:pressed", "object:state-changed:selected", "object:state-changed:sensitive",
    "object:state-changed:showing", "object:text-changed:insert", "object:text-changed:delete",
    "object:selection-changed", "object:value-changed",
)


def states_of(acc, Atspi):
    return sorted(Atspi.StateType(s).value_nick for s in acc.get_state_set().get_states())


def serve():
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib

    Atspi.init()

    def on_event(event):
        try:  # a screen reader looks at the object of each event: its name, role and states
            source = event.source
            source.get_name()
            source.get_role()
            source.get_state_set()
        except Exception:
            pass

    listener = Atspi.EventListener.new(on_event)
    for name in EVENTS:
        listener.register(name)

    def window(pid, name):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_process_id() != pid:
                continue
            for j in range(app.get_child_count()):
                top = app.get_child_at_index(j)
                if top is not None and top.get_name() == name:
                    return top
        return None

    def walk(acc, depth, out):
        out.append([depth, acc.get_role_name(), acc.get_name() or "", states_of(acc, Atspi)])
        for i in range(acc.get_child_count()):
            child = acc.get_child_at_index(i)
            if child is not None:
                walk(child, depth + 1, out)

    def on_line(channel, condition):
        line = sys.stdin.readline()
        if not line:
            Atspi.event_quit()
            return False
        words = line.split(" ", 2)
        if words[0] == "tree" and len(words) == 3:
            nodes = []
            try:
                top = window(int(words[1]), words[2].rstrip("\n"))
                if top is not None:
                    walk(top, 0, nodes)
            except Exception as error:
                print(json.dumps(["error", str(error)]), flush=True)
            for node in nodes:
                print(json.dumps(node), flush=True)
        print("end", flush=True)
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
    print("ready", flush=True)
    # The library's own main loop, as a screen reader runs it: only under it does it keep what
    # it read of the objects.
    Atspi.event_main()


class WatchingClient:
    """The watcher above in a process of its own, started on the program's buses."""

    def __init__(self, app):
        env = dict(app.env)
        env.update(app.a11y_env)
        self.proc = subprocess.Popen([sys.executable, os.path.abspath(__file__)], env=env, text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=1)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError("the watching client did not start")

    def tree(self, pid, name):
        """[(depth, role, name, set of states)] of the window as the client holds it."""
        self.proc.stdin.write("tree %d %s\n" % (pid, name))
        self.proc.stdin.flush()
        nodes = []
        for line in self.proc.stdout:
            if line.strip() == "end":
                return nodes
            depth, role, text, states = json.loads(line)
            if depth == "error":
                raise RuntimeError("the watching client could not read %r: %s" % (name, role))
            nodes.append((depth, role, text, {s.replace("-", " ") for s in states}))
        raise RuntimeError("the watching client ended")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()


if __name__ == "__main__":
    serve()
