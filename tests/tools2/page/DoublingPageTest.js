// Drives the doubling calculator page as a user would: fills the fields, presses 计 算, waits
// for the half-second delay and reads the rows and alerts. Appended to the built page by
// run_page_test.sh; leaves its report in a pre element with the id "report".
(function () {
    var alerts = [];
    window.alert = function (text) { alerts.push(String(text)); };

    var report = [];
    var failures = 0;
    function check(name, actual, expected) {
        var a = JSON.stringify(actual), e = JSON.stringify(expected);
        if (a === e) {
            report.push("ok - " + name);
        } else {
            failures++;
            report.push("not ok - " + name + "\n  expected " + e + "\n  actual   " + a);
        }
    }

    function el(id) { return document.getElementById(id); }

    function rows() {
        var table = el("showTab"), out = [];
        for (var i = 1; i < table.rows.length; i++) {
            var cells = [];
            for (var j = 0; j < table.rows[i].cells.length; j++)
                cells.push(table.rows[i].cells[j].textContent);
            out.push(cells.join(", "));
        }
        return out;
    }

    function multiples() {
        return rows().map(function (row) { return Number(row.split(", ")[1]); });
    }

    function reset() {
        var inputs = document.getElementsByName("dataInput");
        for (var k = 0; k < inputs.length; k++)
            inputs[k].value = inputs[k].defaultValue;
        el("syType1").click();
        el("syType3").checked = true;
        alerts = [];
    }

    // Runs one calculation with the given field values ("syType2" and "syType3" are clicked
    // when named) and hands the outcome to then() once the page has written its rows.
    function calculate(values, then) {
        reset();
        for (var id in values) {
            if (id === "syType2" || id === "syType3")
                el(id).click();
            else
                el(id).value = values[id];
        }
        el("submit").click();
        setTimeout(function () { then({rows: rows(), alerts: alerts.slice()}); }, 600);
    }

    function overLimit(period, max) {
        return "按照当前设置，从第" + period + "期开始，投注倍数将超过" + max + "倍，建议从以下方面调整方案\n\n"
            + "1.减少方案期数(推荐)\n2.降低预期收益率(推荐)\n3.减少投入注数\n4.提高最大倍数设置";
    }

    var steps = [];

    steps.push(function (next) {
        check("title", document.title, "倍投计算器");
        check("page read as GB2312", document.characterSet, "GBK");
        check("heading", document.querySelector(".heading").textContent, "倍投计算器-Karovi-");
        check("button caption", el("submit").value, " 计 算 ");
        check("early fields disabled at first", [el("qi").disabled, el("sy2").disabled, el("sy3").disabled, el("sy1").disabled],
              [true, true, true, false]);
        check("ten inputs named dataInput", document.getElementsByName("dataInput").length, 10);
        next();
    });

    steps.push(function (next) {
        calculate({}, function (r) {
            check("defaults: 20 rows", r.rows.length, 20);
            check("defaults: row 1", r.rows[0], "1, 1, 20, 20, 1000, 980, 4900.00%");
            check("defaults: row 20", r.rows[19], "20, 1, 20, 400, 1000, 600, 150.00%");
            check("defaults: multiple 1 throughout", multiples().every(function (m) { return m === 1; }), true);
            check("defaults: no alert", r.alerts, []);
            check("row styles alternate", [el("showTab").rows[1].cells[0].className, el("showTab").rows[2].cells[6].className],
                  ["odd", "even"]);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sz: "100"}, function (r) {
            check("100 notes: row 1", r.rows[0], "1, 1, 200, 200, 1000, 800, 400.00%");
            check("100 notes: row 4", r.rows[3], "4, 1, 200, 800, 1000, 200, 25.00%");
            check("100 notes: row 5 doubles", r.rows[4], "5, 2, 400, 1200, 2000, 800, 66.67%");
            check("100 notes: multiples never go down", multiples().every(function (m, i, all) { return i === 0 || m >= all[i - 1]; }), true);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sz: "400", sq: "40"}, function (r) {
            check("400 notes: four rows", multiples(), [1, 8, 66, 550]);
            check("400 notes: row 2", r.rows[1], "2, 8, 6400, 7200, 8000, 800, 11.11%");
            check("400 notes: alert for period 5", r.alerts, [overLimit(5, 1000)]);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sz: "100", sbMax: "9"}, function (r) {
            check("maximum 9: periods 1 to 11", r.rows.length, 11);
            check("maximum 9: period 11 at multiple 8", multiples()[10], 8);
            check("maximum 9: alert for period 12", r.alerts, [overLimit(12, 9)]);
            next();
        });
    });

    // 前 3 期 at 100 %, then 10 %: periods 1 to 3 need the high rate, period 4 on the low one.
    steps.push(function (next) {
        calculate({syType2: true, sz: "100", sq: "6", qi: "3", sy2: "100", sy3: "10"}, function (r) {
            check("early/late: fields switch", [el("sy1").disabled, el("qi").disabled, el("sy2").disabled, el("sy3").disabled],
                  [true, false, false, false]);
            check("early/late: rows", r.rows, [
                "1, 1, 200, 200, 1000, 800, 400.00%",
                "2, 1, 200, 400, 1000, 600, 150.00%",
                "3, 2, 400, 800, 2000, 1200, 150.00%",
                "4, 2, 400, 1200, 2000, 800, 66.67%",
                "5, 2, 400, 1600, 2000, 400, 25.00%",
                "6, 3, 600, 2200, 3000, 800, 36.36%"]);
            check("early/late: no alert", r.alerts, []);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sz: "100", sq: "6", sy1: "100"}, function (r) {
            check("whole run at 100 %: period 4 needs multiple 3", r.rows[3], "4, 3, 600, 1400, 3000, 1600, 114.29%");
            next();
        });
    });

    // With 0 early periods every period takes the later rate; 1000 % would stop period 1.
    steps.push(function (next) {
        calculate({syType2: true, sz: "100", sq: "5", qi: "0", sy2: "1000", sy3: "10"}, function (r) {
            check("0 early periods: later rate from period 1", r.rows[0], "1, 1, 200, 200, 1000, 800, 400.00%");
            check("0 early periods: five rows", r.rows.length, 5);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sq: "1", sz: "400", dj: "897", syType3: true}, function (r) {
            check("rounding tie: 12.125 shows as 12.13%", r.rows, ["1, 1, 800, 800, 897, 97, 12.13%"]);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sq: "1", sz: "400", dj: "897"}, function (r) {
            check("minimum profit 100 raises the multiple", r.rows, ["1, 2, 1600, 1600, 1794, 194, 12.13%"]);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sz: "1", sq: "1000", sbMax: "99999"}, function (r) {
            check("1000 periods are allowed", [r.rows.length, r.alerts], [1000, []]);
            next();
        });
    });

    steps.push(function (next) {
        calculate({sq: "3", syRMB: "", sy1: ""}, function (r) {
            check("empty rate and minimum profit count as 0", [r.rows.length, r.alerts], [3, []]);
            next();
        });
    });

    var refusals = [
        ["sz", "12a", "数值必须为正整数"],
        ["sq", "", "数值必须为正整数"],
        ["sq", "0", "数值必须为正整数"],
        ["sz", "", "数值必须为正整数"],
        ["sz", "00", "数值必须为正整数"],
        ["sb", "0", "数值必须为正整数"],
        ["sbMax", "", "数值必须为正整数"],
        ["sbMax", "0", "数值必须为正整数"],
        ["dj", "0", "数值必须为正整数"],
        ["dj", "", "数值必须为正整数"],
        ["sy1", "-5", "数值必须为正整数"],
        ["sy1", "1.5", "数值必须为正整数"],
        ["qi", "x", "数值必须为正整数"],  // disabled fields are checked too
        ["sq", "1001", "方案期数不能超过1000期"],
        ["sb", "1001", "起始倍数不能超过最大倍投倍数"],
    ];
    refusals.forEach(function (refusal) {
        steps.push(function (next) {
            var values = {};
            values[refusal[0]] = refusal[1];
            calculate(values, function (r) {
                var input = el(refusal[0]);
                var name = "refused: " + refusal[0] + "=\"" + refusal[1] + "\"";
                check(name, [r.alerts, r.rows.length], [[refusal[2]], 0]);
                if (!input.disabled)
                    check(name + " selects the field", [document.activeElement === input, input.selectionStart, input.selectionEnd],
                          [true, 0, input.value.length]);
                next();
            });
        });
    });

    steps.push(function (next) {
        calculate({}, function () {
            el("submit").click();
            check("again: old rows cleared at once", rows().length, 0);
            check("again: button busy", [el("submit").value, el("submit").disabled], ["正在计算..", true]);
            setTimeout(function () {
                check("again: still waiting at 400 ms", rows().length, 0);
                setTimeout(function () {
                    check("again: new rows after half a second", rows().length, 20);
                    check("again: button back", [el("submit").value, el("submit").disabled], [" 计 算 ", false]);
                    next();
                }, 200);
            }, 400);
        });
    });

    steps.push(function (next) {
        calculate({sz: "12a"}, function () {
            check("button back after a refusal", [el("submit").value, el("submit").disabled], [" 计 算 ", false]);
            next();
        });
    });

    function finish() {
        report.push("# done, " + failures + " failed");
        var pre = document.createElement("pre");
        pre.id = "report";
        pre.textContent = report.join("\n");
        document.body.appendChild(pre);
    }

    var at = 0;
    function next() {
        if (at < steps.length)
            steps[at++](next);
        else
            finish();
    }
    window.addEventListener("load", function () { next(); });
})();
