#include "text/message_catalog.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "text/calc_help.h"

namespace vaporin::text {
namespace {

std::atomic<Language> runLanguage{Language::kEnglish};

// clang-format off
constexpr CatalogueEntry kEntries[] = {
    // vaporin-calc's help.
    {kComfortDescription,
     "Fanger の熱平衡（ISO 7730, ASHRAE 55）による湿り空気の温熱快適性: 二つの入力が\n"
     "与える状態の PMV と PPD、および ASHRAE 55 の判定 |PMV| <= 0.5。--batch では全行に\n"
     "PMV と PPD の列を付け、--adaptive と --batch では適応モデルによる各行の判定と\n"
     "それぞれの時間数を返します。"},
    {kCalcDescription,
     "760 mmHg（101.325 kPa）または 400～1,100 hPa の任意の全圧の湿り空気：\n"
     "DB, RH, X, H, WB, V（または DP）のうち二つを与えると、\n"
     "六つすべてを Vaporin のウィンドウと同じ桁で返します。"},
    {kCalcHelpFooter,
     R"(
量（名前の大文字小文字は問わず、任意の二つを任意の順に）:
  DB  乾球温度 [°C]                   RH  相対湿度 [%]
  X   絶対湿度 [kg/kg']               H   比エンタルピー [kcal/kg、--si では kJ/kg]
  WB  湿球温度 [°C]                   V   比容積 [m3/kg]
  DP  露点温度 [°C]、0 °C 未満でも水面上（入力として。X とは計算できません）

上の単位は従来の単位系のものです。--units ip では DB, WB, DP を °F、X を lb/lb、
H を Btu/lb（0 °F の乾き空気を基準）、V を ft3/lb、PV を psi、RHO を lb/ft3、
XG を gr/lb で読み書きします。

追加の出力（--extra、六つの後に）:
  DP  露点温度 [°C]                   PV  水蒸気分圧 [kPa]
  MU  飽和度 [%]                      RHO 湿り空気の密度 [kg/m3]
  XG  絶対湿度 [g/kg']

例:
  vaporin-calc DB=25 RH=50
  vaporin-calc --si DB=25 H=50.27
  vaporin-calc --units ip DB=77 RH=50
  vaporin-calc --format json X=0.00987 WB=17.88
  vaporin-calc --digits full db=25 rh=50
  vaporin-calc --pressure 84.5kPa --extra all DB=25 DP=15
  vaporin-calc --altitude 5250ft DB=25 RH=50
  vaporin-calc --batch logger.csv -o states.csv
  cat logger.csv | vaporin-calc --batch - > states.csv

コマンド（それぞれに --help があります）:
  vaporin-calc comfort DB=25 RH=50 --met 1.2 --clo 0.5
  vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3
  vaporin-calc process chain.json [--batch hours.csv]
  vaporin-calc modes modes.json --batch weather.csv [--summary year.json]
  vaporin-calc chart -o chart.svg --batch logger.csv --zones builtin

一括計算のファイル: 入力の二列を見出し行に書いた CSV（例: DB[°C],RH[%]、
Temperature (°F)、rh_pct）。ほかの列はその位置のまま残ります。角かっこか丸かっこ
の単位は換算されます: °C ℃ C K °F F; %; kg/kg kg/kg' g/kg g/kg';
kcal/kg kJ/kg Btu/lb; m3/kg m³/kg ft3/lb。列 P[kPa]（ほかの圧力の単位でも可、
P だけなら kPa）は行ごとの全圧を与え、--pressure より優先します。空欄ならそのまま
です。各行に六つの結果、追加の出力と状態（ok, no-solution, not-physical、または
エラー）が付きます。入力にすでにある名前の結果列には _2 が付きます。空行は空行の
まま、見出しより多い欄は最後の列に入ります。時刻の列（time, timestamp, date,
Date/Time, 日時 など）は確かめられ、暦にない日付（2024-02-31）の行は失敗します。
01/07/2024 のような日付は、ファイルの日付が示す順か --date-order dmy|mdy の順で
読みます。

メッセージは ja* のロケール（LC_ALL, LC_MESSAGES, LANG）では日本語、ほかでは
英語です。状態の語はどちらでも同じです。

終了状態: 0 完了、1 計算できない組み合わせ・演算エラー・失敗した行、
2 使い方の誤り、3 --strict で解がないか実在しない空気、
130・143・129 SIGINT（Ctrl+C）・SIGTERM・SIGHUP による中断。
)"},
    {"Two entered values, NAME=VALUE", "入力する二つの値、NAME=VALUE"},
    {"Enthalpy H in kJ/kg, in and out", "比エンタルピー H を入出力とも kJ/kg で"},
    {"Unit system, in and out: conventional (default; H in kcal/kg), si (H in kJ/kg) or ip "
     "(°F, lb/lb, Btu/lb, ft3/lb; typed values and cells without a unit too)",
     "入出力の単位系: conventional（既定。H は kcal/kg）、si（H は kJ/kg）または ip（°F, "
     "lb/lb, Btu/lb, ft3/lb。入力した値と単位のない列も）"},
    {"The same as --units si", "--units si と同じ"},
    {"{1}: line 1: not UTF-8: read as Windows-1252",
     "{1}: 1 行目: UTF-8 ではないので Windows-1252 として読みました"},
    {"The decimal separator of the numbers, in and out: , or . (default: . ; a --batch file "
     "delimited by ; whose numbers read only with , is read and written with ,)",
     "数の入出力の小数点: , または .（既定は .。; 区切りの --batch ファイルで数が , でしか"
     "読めないときは , で読み書き）"},
    {"{1}: decimal comma detected; the numbers are read and written with \",\" (--decimal . "
     "reads them with \".\")",
     "{1}: 小数点のコンマを検出しました。数は \",\" で読み書きします（\".\" で読むには "
     "--decimal .）"},
    {"Output format: text (default), csv, tsv, json; with --batch csv, tsv (default: the "
     "input's delimiter) or jsonl, one JSON object a row (json is the same)",
     "出力形式: text（既定）, csv, tsv, json。--batch では csv, tsv（既定は入力の区切り）"
     "または jsonl（一行に一つの JSON オブジェクト。json も同じ）"},
    {"display: the window's decimals (default); full: the shortest text of each double that "
     "reads back exactly",
     "display: ウィンドウと同じ小数桁（既定）、full: 読み戻すと同じ値になる最短の数字"},
    {"Read and write numbers with the decimal separator of your locale instead of \".\"",
     "数の読み書きに \".\" ではなくロケールの小数点を使う"},
    {"Exit status 3 when a state has no solution or is not real air",
     "解がないか実在しない空気のとき終了状態 3"},
    {"Batch output file, written whole or not at all (default: stdout)",
     "一括計算の出力ファイル。全部書けたときだけ置き換える（既定: 標準出力）"},
    {"Batch input delimiter: , ; or tab (default: detected)",
     "一括計算の入力の区切り: , ; tab（既定: 自動判定）"},
    {"Batch input columns by header, where the header names more than two: DB=Temp_1,RH=Hum_1 "
     "(a unit may follow the name: DB[°F]=Temp_1)",
     "見出しが二つより多くの量を挙げるときの入力列: DB=Temp_1,RH=Hum_1"
     "（名前に単位を付けられます: DB[°F]=Temp_1）"},
    {"Threads for batch rows (default: every core)", "一括計算のスレッド数（既定: 全コア）"},
    {"Total pressure, 400 to 1,100 hPa, with a unit: kPa, hPa, Pa, mmHg, inHg, psi or atm; a "
     "bare number is kPa, psi with --units ip (default: 760 mmHg)",
     "全圧、400～1,100 hPa、単位付きで: kPa, hPa, Pa, mmHg, inHg, psi, atm。"
     "数だけなら kPa、--units ip では psi（既定: 760 mmHg）"},
    {"Altitude above sea level in metres (or with ft; a bare number is feet with --units ip), "
     "for the pressure of the standard atmosphere there",
     "海抜高度（m、または ft を付けて。--units ip では数だけなら ft）。その高さの標準大気の圧力を使う"},
    {"Extra outputs after the six: DP,PV,MU,RHO,XG or all",
     "六つの後に加える出力: DP,PV,MU,RHO,XG または all"},
    {"Usage", "使い方"},
    {"OPTIONS", "オプション"},
    {"Options", "オプション"},
    {"Positionals", "引数"},
    {"Print this help message and exit", "この説明を表示して終わる"},
    {"Print the version and exit", "版を表示して終わる"},
    {"Needs", "必要"},
    {"Excludes", "併用不可"},
    {"REQUIRED", "必須"},
    {"Commands", "コマンド"},
    {"COMMAND", "コマンド"},

    // The manual pages: their headings, the commands' one-line summaries,
    // the installed documents.
    {"User Commands", "ユーザーコマンド"},
    {"NAME", "名前"},
    {"SYNOPSIS", "書式"},
    {"DESCRIPTION", "説明"},
    {"NOTES", "注意"},
    {"COMMANDS", "コマンド"},
    {"FILES", "ファイル"},
    {"SEE ALSO", "関連項目"},
    {"moist air from any two of DB, RH, X, H, WB, V",
     "DB, RH, X, H, WB, V のうち二つから求める湿り空気の状態"},
    {"thermal comfort of moist air: PMV, PPD and the adaptive models",
     "湿り空気の温熱快適性: PMV, PPD と適応モデル"},
    {"two streams of moist air mixed", "二つの湿り空気の混合"},
    {"a chain of air-handling steps and their loads", "空気調和の一連の過程とその負荷"},
    {"the psychrometric chart drawn to SVG, PNG or PDF",
     "空気線図を SVG, PNG, PDF に描く"},
    {"It is drawn by {1}, which takes the same options:",
     "{1} が描きます。オプションも同じです:"},
    {"The chain file of vaporin-calc process: the entering air, the flow and the steps.",
     "vaporin-calc process の過程ファイル: 入口の空気、風量と各過程。"},
    {"The zone file of vaporin-chart --zones.", "vaporin-chart --zones のゾーンファイル。"},
    {"What looks like a fault and is the calculator's defined behaviour.",
     "不具合に見えて、実は計算機の定めた動作であるもの。"},

    // The help of vaporin-calc's commands and of vaporin-chart.
    {kComfortHelpFooter,
     R"(
vaporin-calc 自体のオプションはすべて使えます（--batch, --pressure など。
vaporin-calc --help を参照）。--batch では tr, speed, met, clo, work という名前の
列の値がそれらのオプションに代わり、各行の状態の後に PMV, PPD[%], comfort,
comfort status が付きます。状態は ok、または入力が規格の範囲外なら
outside-standard です（標準エラーに書き、--strict では終了状態 3）。

例:
  vaporin-calc comfort DB=25 RH=50 --tr 25 --speed 0.1 --met 1.2 --clo 0.5
  vaporin-calc comfort --batch logger.csv -o comfort.csv --met 1.1
  vaporin-calc comfort --adaptive ashrae --batch weather.epw --days 7
)"},
    {kMixDescription, "二つの湿り空気の流れを断熱混合した状態。"},
    {kMixHelpFooter,
     R"(
割合は一つ目の流れの乾き空気質量に占める割合です。--volume-fraction では
体積流量に占める割合です（それぞれの比容積で）。混合した空気の X と H は
二つの質量による加重平均です。

例:
  vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3
)"},
    {kProcessDescription, "空調の処理の連なり: 各処理の後の状態とその負荷。"},
    {kProcessHelpFooter,
     R"(
CHAIN.json は入口の空気、その流量と処理（mix, sensible, coil, steam,
evaporative, recovery）を書いたファイルです。形式は
/usr/share/doc/vaporin/chain-file.md にあります。NAME=VALUE の状態は
ファイルの入口の空気に代わります。--batch では CSV ファイル（DB, RH, X, H,
WB, V のうち二列）の各行が入口の空気です。標準エラーの集計では各行を
時刻の列の記録間隔（間隔の中央値。時刻の列がなければ 1 時間）と数えます。

例:
  vaporin-calc process chain.json
  vaporin-calc process chain.json DB=33 WB=27 --format json
  vaporin-calc process chain.json --batch hours.csv -o loads.csv
)"},
    {kChartDescription,
     "湿り空気線図を SVG, PNG, PDF のファイルに描き、データのゾーン集計を標準出力に書く。"},
    {kChartHelpFooter,
     R"(
ゾーンのファイルは快適域や機器の許容域を多角形か範囲で書きます。形式は
/usr/share/doc/vaporin/zone-file.md にあります。集計はデータの各ゾーン内の
行数と、時刻の列があれば時間数を数えます。

例:
  vaporin-chart -o chart.svg --state DB=25 RH=50
  vaporin-chart -o chart.png --batch logger.csv --zones builtin --format json
  vaporin-chart -o summer.pdf --batch logger.csv --zones zones.json --month 7 --hours 9-17
)"},
    {"The first stream, NAME=VALUE NAME=VALUE", "一つ目の流れ、NAME=VALUE NAME=VALUE"},
    {"The second stream, NAME=VALUE NAME=VALUE", "二つ目の流れ、NAME=VALUE NAME=VALUE"},
    {"The first stream's share of the dry-air mass", "一つ目の流れが乾き空気質量に占める割合"},
    {"The first stream's share of the volume flow", "一つ目の流れが体積流量に占める割合"},
    {"Output format: text (default), csv, tsv, json", "出力形式: text（既定）, csv, tsv, json"},
    {"Output format: text (default), csv, tsv, json; with --batch csv, tsv, jsonl",
     "出力形式: text（既定）, csv, tsv, json。--batch では csv, tsv, jsonl"},
    {"display (default) or full", "display（既定）または full"},
    {"Numbers with the decimal separator of your locale", "数にロケールの小数点を使う"},
    {"Unit system, in and out: conventional (default), si or ip (states in IP, powers in Btu/h "
     "and tons, flows in lb/h)",
     "入出力の単位系: conventional（既定）、si または ip（状態は IP、動力は Btu/h とトン、流量は "
     "lb/h）"},
    {"The decimal separator of the numbers, in and out: , or . (default: . ; a batch file "
     "delimited by ; whose numbers read only with , is read with ,)",
     "数の入出力の小数点: , または .（既定は .。; 区切りの一括ファイルで数が , でしか読めない"
     "ときは , で読む）"},
    {"The decimal separator of --batch's numbers: , or . (default: . unless a file delimited "
     "by ; has numbers that read only with ,)",
     "--batch の数の小数点: , または .（既定は .。; 区切りのファイルで数が , でしか読めないとき"
     "は ,）"},
    {"Total pressure, 400 to 1,100 hPa, with a unit (kPa when none, psi with --units ip; "
     "default: 760 mmHg)",
     "全圧、400～1,100 hPa、単位付きで（単位がなければ kPa、--units ip では psi。既定: 760 mmHg）"},
    {"Altitude in metres (or with ft; feet when none with --units ip), for the standard "
     "atmosphere's pressure there",
     "海抜高度（m、または ft を付けて。--units ip では単位がなければ ft）。その高さの標準大気の圧力を使う"},
    {"The chain file (JSON)", "処理の連なりのファイル（JSON）"},
    {"The entering air instead of the chain's, NAME=VALUE NAME=VALUE",
     "ファイルに代わる入口の空気、NAME=VALUE NAME=VALUE"},
    {"Every row of a CSV file as entering air (- for stdin)",
     "CSV ファイルの各行を入口の空気とする（- は標準入力）"},
    {"The chart file: .svg, .png or .pdf; - writes SVG to stdout in place of the statistics",
     "線図のファイル: .svg, .png, .pdf。- なら集計の代わりに SVG を標準出力に書く"},
    {"A table of states (CSV as --batch of vaporin-calc; - for stdin)",
     "状態の表（vaporin-calc の --batch と同じ CSV。- は標準入力）"},
    {"A zone file (JSON), or builtin for the built-in zones",
     "ゾーンのファイル（JSON）、または組み込みのゾーンなら builtin"},
    {"A state to mark, as two of DB RH X H WB V in the chart's units (repeatable)",
     "印を付ける状態、DB RH X H WB V のうち二つ、線図の単位で（繰り返し可）"},
    {"The delimiter of --batch: , ; or tab (default: detected)",
     "--batch の区切り: , ; tab（既定: 自動判定）"},
    {"The two input columns of --batch by header (as vaporin-calc --columns)",
     "--batch の入力の二列を見出しで（vaporin-calc の --columns と同じ）"},
    {"Total pressure, 400 to 1,100 hPa, with a unit: kPa (default; psi with --units ip), hPa, "
     "Pa, mmHg, inHg, psi, atm; the chart, its data and states are drawn at it (default 101.325 kPa)",
     "全圧、400～1,100 hPa、単位付きで: kPa（既定。--units ip では psi）, hPa, Pa, mmHg, inHg, psi, atm。"
     "線図、データ、状態をこの圧力で描く（既定 101.325 kPa）"},
    {"Altitude in m (default; ft with --units ip) or ft: the pressure of the standard atmosphere "
     "there",
     "海抜高度、m（既定。--units ip では ft）または ft。その高さの標準大気の圧力を使う"},
    {"The range on show, in degC and kg/kg' (default: room air, widened for the data and states)",
     "表示する範囲、℃ と kg/kg'（既定: 室内の空気、データと状態が入るように広げる）"},
    {"The chart's title in place of its name", "線図の名前に代わる表題"},
    {"screen: the window's colours (default); report: grey lines for print, the enthalpy scale "
     "beyond the saturation curve",
     "screen: ウィンドウと同じ色（既定）、report: 印刷向けの灰色の線、飽和曲線の外側に"
     "比エンタルピーの目盛"},
    {"A chain of air-handling steps (JSON, as vaporin-calc process) drawn from its entering air, "
     "or from the last --state",
     "空調の処理の連なり（JSON、vaporin-calc process と同じ）。その入口の空気か、最後の "
     "--state から描く"},
    {"The current state's box of values, as on screen (default: its mark with DB and RH)",
     "現在の状態の値の枠を画面と同じく描く（既定: DB と RH を添えた印）"},
    {"The file's size in pixels (the PNG's pixels, the PDF's page and the SVG's canvas at --dpi)",
     "ファイルの大きさ（ピクセル。PNG の画素、PDF のページ、SVG の画面を --dpi で）"},
    {"Resolution: the file's physical size and the scale of its text (96: as on screen; a file "
     "too small for the chart at its dpi has smaller text)",
     "解像度: ファイルの実寸と文字の大きさ（96: 画面と同じ。その解像度で線図に小さすぎる"
     "ファイルでは文字が小さくなる）"},
    {"H in kJ/kg, in the data and on the chart", "H をデータでも線図でも kJ/kg で"},
    {"The zone statistics on stdout: csv, json or none", "標準出力のゾーン集計: csv, json, none"},
    {"Only the rows of this month (1-12; needs a time column)",
     "この月の行だけ（1～12。時刻の列が必要）"},
    {"Only the rows of these hours (0-23; across midnight)",
     "この時間帯の行だけ（0～23。深夜をまたいでも可）"},

    // vaporin-calc's usage errors.
    {"{1} (see --help)", "{1}（--help を参照）"},
    {"vaporin-calc chart: cannot run {1} ({2}); it draws the chart with Qt and comes with the "
     "window, in the package vaporin",
     "vaporin-calc chart: {1} を実行できません（{2}）。線図は Qt で描くため、ウィンドウと同じ"
     "パッケージ vaporin に入っています"},
    {"{1} goes after the command: vaporin-calc {2} {1} (see vaporin-calc {2} --help)",
     "{1} はコマンドの後に書きます: vaporin-calc {2} {1}（vaporin-calc {2} --help を参照）"},
    {"\"{1}\" is none of , ; tab", "\"{1}\" は , ; tab のいずれでもありません"},
    {"--batch takes no NAME=VALUE states", "--batch には NAME=VALUE の状態を指定できません"},
    {"give --fraction or --volume-fraction (see --help)",
     "--fraction か --volume-fraction を指定してください（--help を参照）"},
    {"give two states NAME=VALUE, or none",
     "状態は NAME=VALUE で二つ指定するか、一つも指定しないでください"},
    {"{1}: no \"entering\" air; give it in the file or as NAME=VALUE states",
     "{1}: 入口の空気 \"entering\" がありません。ファイルに書くか、NAME=VALUE の状態で指定してください"},
    {"{1}: no \"entering\" air; give it in the file or as --state",
     "{1}: 入口の空気 \"entering\" がありません。ファイルに書くか、--state で指定してください"},
    {"{1} hours", "{1} 時間"},
    {", {1} a row (the time column)", "、1 行あたり {1}（時刻の列による）"},
    {", 1 h a row (too few times for an interval)", "、1 行あたり 1 時間（時刻が少なく間隔が決まりません）"},
    {", 1 h a row (no time column read)", "、1 行あたり 1 時間（時刻の列がありません）"},
    {"; step {1} ({2}) {3} {4} (sensible {5}, latent {6})",
     "; {1} 番目の処理（{2}）{3} {4}（顕熱 {5}、潜熱 {6}）"},
    {", condensing {1} h", "、結露 {1} 時間"},
    {"; {1} of condensation", "; 結露のある時間 {1}"},
    {"--batch writes csv, tsv or jsonl", "--batch の出力は csv, tsv, jsonl のいずれかです"},
    {"--format jsonl is for --batch; one state writes json",
     "--format jsonl は --batch 用です。一つの状態には json を使います"},
    {"give exactly two states NAME=VALUE, for example DB=25 RH=50",
     "状態を NAME=VALUE でちょうど二つ指定してください（例: DB=25 RH=50）"},
    {"\"{1}\" is no NAME=VALUE state", "\"{1}\" は NAME=VALUE の形の状態ではありません"},
    {"unknown quantity \"{1}\"; use DB, RH, X, H, WB or V",
     "量 \"{1}\" はありません。DB, RH, X, H, WB, V のいずれかを使ってください"},
    {"unknown quantity \"{1}\"; use DB, RH, X, H, WB, V or DP",
     "量 \"{1}\" はありません。DB, RH, X, H, WB, V, DP のいずれかを使ってください"},
    {"{1}: \"{2}\" is not a number", "{1}: {2} は数ではありません"},
    {"{1}: \"{2}\" is too large a number", "{1}: {2} は大きすぎる数です"},
    {"{1} given twice", "{1} が二回指定されています"},
    {"{1}: {2} (see {1} --help)", "{1}: {2}（{1} --help を参照）"},
    {"Value {1} not in range {2} to {3}", "値 {1} は {2} から {3} の範囲にありません"},
    {"\"{1}\" is none of {2}", "\"{1}\" は {2} のいずれでもありません"},
    {"The following argument was not expected: {1}", "想定外の引数です: {1}"},
    {"The following arguments were not expected: {1}", "想定外の引数です: {1}"},
    {"{1} requires {2}", "{1} には {2} が必要です"},
    {"{1} excludes {2}", "{1} と {2} は同時に指定できません"},
    {"{1} is required", "{1} が必要です"},
    {"{1}: {3} missing", "{1}: 値 {3} がありません"},
    {"{2} takes {1} values, given {3}", "{2} は値を {1} 個とります（{3} 個指定されています）"},
    {"{2} takes at least {1} values, given {3}",
     "{2} は値を {1} 個以上とります（{3} 個指定されています）"},
    {"{1} takes no value", "{1} は値をとりません"},

    // Runs and files.
    {"interrupted", "中断しました"},
    {"warning: {1}", "警告: {1}"},
    {"{1}: no row falls in the months and hours chosen ({2} rows read)",
     "{1}: 選んだ月と時刻に入る行がありません（{2} 行を読みました）"},
    {"{1}: cannot open: {2}", "{1}: 開けません: {2}"},
    {"{1}: is a directory", "{1}: ディレクトリです"},
    {"{1}: is not a regular file", "{1}: 通常のファイルではありません"},
    {"{1}: cannot read", "{1}: 読めません"},
    {"{1}: larger than 1 MB, not a chain file", "{1}: 1 MB を超えています。処理のファイルではありません"},
    {"{1}: larger than 1 MB, not a modes file", "{1}: 1 MB を超えています。運転モードのファイルではありません"},
    {"{1}: is the input file; write the results to another file",
     "{1}: 入力ファイルです。結果は別のファイルに書いてください"},
    {"{1}: {2} of {3} rows failed; first at line {4}: {5}",
     "{1}: {3} 行中 {2} 行が失敗しました。最初は {4} 行目: {5}"},
    {"warning: {1}: {2} of {3} rows have no solution or are not real air; first at line {4}: {5}",
     "警告: {1}: {3} 行中 {2} 行は解がないか実在しない空気です。最初は {4} 行目: {5}"},
    {"warning: the locale of the environment is not installed; numbers are read and written "
     "with \".\"",
     "警告: 環境のロケールがインストールされていません。数は \".\" で読み書きします"},
    {"{1}: empty, no header row", "{1}: 空です。見出し行がありません"},

    // The header's columns.
    {"{1}: line 1: column {2} \"{3}\"", "{1}: 1 行目: {2} 列目 \"{3}\""},
    {"{1}: unknown unit \"{2}\"; {3} is read in {4}",
     "{1}: 単位 \"{2}\" は読めません。{3} に使える単位: {4}"},
    {"--columns: \"{1}\" is none of DB, RH, X, H, WB, V, DP",
     "--columns: \"{1}\" は DB, RH, X, H, WB, V, DP のいずれでもありません"},
    {"{1}: unknown pressure unit; use kPa, hPa, Pa, mmHg, inHg, psi or atm",
     "{1}: 圧力の単位が読めません。kPa, hPa, Pa, mmHg, inHg, psi, atm のいずれかを使ってください"},
    {"{1}: line 1: columns {2} and {3} both name the pressure P",
     "{1}: 1 行目: {2} 列目と {3} 列目がどちらも圧力 P です"},
    {"--columns: {1} given twice", "--columns: {1} が二回指定されています"},
    {"{1}: line 1: no column \"{2}\" for {3} (--columns)",
     "{1}: 1 行目: {3} の列 \"{2}\" がありません（--columns）"},
    {"--columns: both inputs name column \"{1}\"",
     "--columns: 二つの入力が同じ列 \"{1}\" を指しています"},
    {"--columns: \"{1}\" is not NAME=COLUMN, for example DB=Temp_1,RH=Hum_1",
     "--columns: \"{1}\" は NAME=COLUMN の形ではありません（例: DB=Temp_1,RH=Hum_1）"},
    {"--columns: give exactly two inputs, for example DB=Temp_1,RH=Hum_1",
     "--columns: 入力をちょうど二つ指定してください（例: DB=Temp_1,RH=Hum_1）"},
    {"{1}: line 1: columns {2} and {3} both name {4}",
     "{1}: 1 行目: {2} 列目と {3} 列目がどちらも {4} です"},
    {"{1}: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
     "found {2}",
     "{1}: 1 行目: 見出しには DB, RH, X, H, WB, V のうち入力の列をちょうど二つ書いてください。"
     "見つかった列: {2}"},
    {"{1}: line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; "
     "found none among {2}",
     "{1}: 1 行目: 見出しには DB, RH, X, H, WB, V のうち入力の列をちょうど二つ書いてください。"
     "列 {2} のどれでもありません"},
    {"; name the two inputs with --columns NAME=COLUMN,NAME=COLUMN",
     "。入力の二列は --columns NAME=COLUMN,NAME=COLUMN で指定できます"},

    // Pressures, altitudes and extras.
    {"the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)",
     "全圧は 400～1,100 hPa（40～110 kPa）の範囲にしてください"},
    {"the altitude must lie between -698 and 7,185 m (400 to 1,100 hPa)",
     "高度は -698～7,185 m（400～1,100 hPa）の範囲にしてください"},
    {"the total pressure must lie between {1} and {2} {3} (400 to 1,100 hPa)",
     "全圧は {1}～{2} {3}（400～1,100 hPa）の範囲にしてください"},
    {"the altitude must lie between {1} and {2} ft (400 to 1,100 hPa)",
     "高度は {1}～{2} ft（400～1,100 hPa）の範囲にしてください"},
    {"\"{1}\" is not a number", "\"{1}\" は数ではありません"},
    {"unknown pressure unit \"{1}\"; use kPa, hPa, Pa, mmHg, inHg, psi or atm",
     "圧力の単位 \"{1}\" は読めません。kPa, hPa, Pa, mmHg, inHg, psi, atm のいずれかを使ってください"},
    {"unknown altitude unit \"{1}\"; use m or ft",
     "高度の単位 \"{1}\" は読めません。m か ft を使ってください"},
    {"unknown extra \"{1}\"; use DP, PV, MU, RHO, XG or all",
     "追加の出力 \"{1}\" はありません。DP, PV, MU, RHO, XG, all のいずれかを使ってください"},
    {"{1} given twice in --extra", "--extra に {1} が二回指定されています"},

    // Streams and records.
    {"{1}: cannot read: {2}", "{1}: 読めません: {2}"},
    {"{1}: cannot write: {2}", "{1}: 書けません: {2}"},
    {"line {1}: {2}; is the file CSV with line ends?",
     "{1} 行目: {2}。行末のある CSV ファイルですか？"},
    {"a record longer than 16 MiB", "16 MiB を超える行"},
    {"a record of more than 65536 cells", "65536 欄を超える行"},
    {"the file is UTF-16: save it as UTF-8",
     "ファイルが UTF-16 です。UTF-8 で保存してください"},
    {"the file is UTF-32: save it as UTF-8",
     "ファイルが UTF-32 です。UTF-8 で保存してください"},
    {"the file begins with its byte-order mark (EF BB BF) twice: save it as UTF-8 with one "
     "mark or none",
     "ファイルの先頭にバイト順マーク（EF BB BF）が二つあります。"
     "マークを一つにするか、なしで UTF-8 で保存してください"},

    // A row's problems.
    {"quoted field not closed before the end of the file",
     "引用符の欄がファイルの終わりまで閉じていません"},
    {"{1} fields where the header has {2}", "見出しは {2} 欄ですが {1} 欄あります"},
    {"{1}: empty cell", "{1}: 空欄です"},
    {"{1}: not a number", "{1}: 数ではありません"},
    {"{1}: too large", "{1}: 大きすぎます"},
    {"{1}: {2} is not a date and time", "{1}: {2} は日時ではありません"},
    {"{1}: {2} is no date of the calendar", "{1}: {2} という日付は暦にありません"},
    {"{1}: {2} may be day first or month first; give --date-order dmy or mdy",
     "{1}: {2} は日が先とも月が先とも読めます。--date-order dmy か mdy を指定してください"},
    {"{1}: {2} is no date read day first (dmy)",
     "{1}: {2} は日を先に読むと日付になりません (dmy)"},
    {"{1}: {2} is no date read month first (mdy)",
     "{1}: {2} は月を先に読むと日付になりません (mdy)"},
    {"{1}: {2} is no date read year first (ymd)",
     "{1}: {2} は年を先に読むと日付になりません (ymd)"},


    // The time column as a whole.
    {"{1}: column \"{2}\" is not read as times: \"{3}\" is not a date and time",
     "{1}: 列 \"{2}\" は日時として読みません: \"{3}\" は日時ではありません"},
    {"{1}: column \"{2}\": dates such as \"{3}\" may be day first or month first; give "
     "--date-order dmy or mdy",
     "{1}: 列 \"{2}\": \"{3}\" のような日付は日が先とも月が先とも読めます。--date-order dmy "
     "か mdy を指定してください"},
    {"Batch time column: dates with the year last are dmy or mdy (default: as the file's dates "
     "decide); ymd for year first only",
     "一括計算の時刻の列: 年が後ろの日付を dmy (日が先) か mdy (月が先) で読みます "
     "(既定: ファイルの日付で決めます)。ymd は年が先の日付だけ"},
    {"--date-order: \"{1}\" is none of dmy, mdy, ymd",
     "--date-order: \"{1}\" は dmy, mdy, ymd のいずれでもありません"},

    // The chain file.
    {"the chain must be a JSON object", "チェーンは JSON のオブジェクトで書きます"},
    {"\"H_unit\" must be \"kcal/kg\" or \"kJ/kg\"",
     "\"H_unit\" は \"kcal/kg\" か \"kJ/kg\" です"},
    {"\"flow\" is missing: the entering stream's flow",
     "\"flow\"（入口の空気の流量）がありません"},
    {"\"steps\" must be an array of steps", "\"steps\" は処理の配列で書きます"},
    {"unknown key \"{1}\"; expected {2}", "キー \"{1}\" は使えません。使えるキー: {2}"},
    {"\"{1}\" must be a number", "\"{1}\" は数で書きます"},
    {"\"{1}\" is missing", "\"{1}\" がありません"},
    {"a state must be an object of two of DB, RH, X, H, WB, V, e.g. {\"DB\": 26, \"RH\": 50}",
     "状態は DB, RH, X, H, WB, V のうち二つのオブジェクトで書きます（例: {\"DB\": 26, \"RH\": 50}）"},
    {"a flow must be {\"mass\": kg/h of dry air} or {\"volume\": m3/h}",
     "流量は {\"mass\": 乾き空気の kg/h} か {\"volume\": m3/h} で書きます"},
    {"a flow must be {\"mass\": lb/h of dry air} or {\"volume\": cfm}",
     "流量は {\"mass\": 乾き空気の lb/h} か {\"volume\": cfm} で書きます"},
    {" or ", " か "},
    {"give only one of {1}", "{1} のどれか一つだけを書きます"},
    {"give one of {1}", "{1} のどれか一つを書きます"},
    {"a step must be an object with a \"type\"", "処理は \"type\" のあるオブジェクトで書きます"},
    {"\"with\" is missing: the second stream's state",
     "\"with\"（二つ目の空気の状態）がありません"},
    {"\"bypass_factor\" goes with \"ADP\"; a leaving state sets it",
     "\"bypass_factor\" は \"ADP\" と書きます。出口の状態を書くとそこから決まります"},
    {"\"with\" is missing: the exhaust air's state", "\"with\"（排気の状態）がありません"},
    {"unknown type \"{1}\"; use mix, sensible, coil, steam, evaporative or recovery",
     "処理の種類 \"{1}\" はありません。mix, sensible, coil, steam, evaporative, recovery の"
     "いずれかを使ってください"},
    {"\"{1}\" must be true or false", "\"{1}\" は true か false です"},
    {"\"only_when_needed\" needs a set point \"DB\"",
     "\"only_when_needed\" には設定値 \"DB\" が要ります"},
    {"the key \"{1}\" is given twice", "キー \"{1}\" が二つあります"},
    {"the key \"{1}\" is given twice in {2}", "{2} にキー \"{1}\" が二つあります"},
    {"not valid JSON: {1}", "JSON として読めません: {1}"},

    // An air handler's modes over the hours of a weather or logger file.
    {kModesDescription,
     "気象ファイルやロガーのファイルの各時刻について、空調機の運転モード（その時刻のモード、給気の状態と負荷）と、"
     "モードごとの時間とエネルギーを求めます。"},
    {kModesHelpFooter,
     R"(
MODES.json には給気の範囲、給気の乾球温度、還気、風量、選ぶ順に並べたモード
（economizer, direct-evaporative, indirect-evaporative, mechanical, heating）と
比較する場合を書きます。書式は /usr/share/doc/vaporin/modes-file.md にあります。--batch のファイルの各行
（DB, RH, X, H, WB, V のうち二列、時刻の列、全圧の列。または気象ファイル）が一時間の
外気です。集計では各行が時刻の列の記録間隔（時刻の列がなければ 1 時間）を表し、
標準エラー出力か --summary のファイル（.csv または .json）に書かれます。--units を
付けると、ファイルの数値（ファイルが "units" を書いていなければ）、単位のないセル、
すべての結果がその単位系になります。ip では °F, Btu/h, lb/h, kBtu, 米ガロンです。
給気の範囲は組み込みの名前（"A1", "recommended"）でも書けます。

例:
  vaporin-calc modes modes.json --batch weather.csv -o hours.csv
  vaporin-calc modes modes.json --batch weather.epw --summary year.json
  vaporin-calc modes modes_ip.json --batch weather.csv --units ip
)"},
    {"an air handler's modes over the hours of a weather file", "気象ファイルの各時刻の空調機の運転モード"},
    {"The modes file (JSON)", "運転モードのファイル（JSON）"},
    {"The weather or logger file, one row an hour (- for stdin)",
     "気象ファイルかロガーのファイル、一行が一時間（- で標準入力）"},
    {"The hours' file, written whole or not at all (default: stdout)",
     "各時刻のファイル。すべて書くか何も書かないか（既定: 標準出力）"},
    {"The summary as .csv or .json instead of the table on stderr",
     "集計を標準エラー出力の表の代わりに .csv か .json で書きます"},
    {"Output format: csv (default: the input's delimiter), tsv, jsonl",
     "出力形式: csv（既定: 入力の区切り文字）、tsv、jsonl"},
    {"A modes file (JSON, as vaporin-calc modes): the rows of --batch coloured by the mode of "
     "each hour, and the modes' summary on stdout after the statistics",
     "運転モードのファイル（JSON、vaporin-calc modes と同じ）: --batch の各行を時刻ごとのモードの色で描き、"
     "統計の後にモードの集計を標準出力に書きます"},
    {"--format: \"{1}\" is none of csv, tsv, jsonl", "--format: \"{1}\" は csv, tsv, jsonl のいずれでもありません"},
    {"--summary: \"{1}\" ends in neither .csv nor .json",
     "--summary: \"{1}\" の末尾が .csv でも .json でもありません"},
    {"{1}: named for both -o and --summary", "{1}: -o と --summary に同じファイルが指定されています"},
    {"{1} a row (the time column)", "1 行 {1}（時刻の列から）"},
    {"1 h a row (too few times for an interval)", "1 行 1 時間（間隔を求めるには時刻が少なすぎます）"},
    {"1 h a row (no time column read)", "1 行 1 時間（時刻の列を読んでいません）"},
    {"{1}: {2} rows, {3}", "{1}: {2} 行、{3}"},
    {"the modes file must be a JSON object", "モードのファイルは JSON のオブジェクトで書きます"},
    {"\"envelope\" is missing: the supply's limits", "\"envelope\"（給気の範囲）がありません"},
    {"\"return\" is missing: the return air's state", "\"return\"（還気の状態）がありません"},
    {"\"modes\" must be an array of modes in the order of choice",
     "\"modes\" は選ぶ順に並べたモードの配列で書きます"},
    {"\"flow\" is missing: the supply's flow", "\"flow\"（給気の風量）がありません"},
    {"\"variants\" must be an array of variants", "\"variants\" は比較する場合の配列で書きます"},
    {"the name \"{1}\" is taken by another case", "名前 \"{1}\" はほかの場合が使っています"},
    {"\"name\" must be a text that is not empty", "\"name\" は空でない文字列で書きます"},
    {"the name \"{1}\" holds a comma, semicolon, quote, tab or line end",
     "名前 \"{1}\" にコンマ、セミコロン、引用符、タブか改行が含まれています"},
    {"\"{1}\" lies above \"{2}\"", "\"{1}\" が \"{2}\" より大きくなっています"},
    {"the return air", "還気"},
    {"a mode must be an object with a \"type\"", "モードは \"type\" のあるオブジェクトで書きます"},
    {"unknown mode \"{1}\"; use economizer, direct-evaporative, indirect-evaporative, mechanical or "
     "heating",
     "モード \"{1}\" はありません。economizer, direct-evaporative, indirect-evaporative, "
     "mechanical, heating のいずれかを使ってください"},
    {"the mode is named twice", "同じモードが二度書かれています"},
    {"\"bypass_factor\" 1 passes all the air by the coil; give less than 1",
     "\"bypass_factor\" が 1 では空気がすべてコイルを素通りします。1 未満を書いてください"},
    {"a variant must be an object with a \"name\"", "比較する場合は \"name\" のあるオブジェクトで書きます"},
    {"a variant changes the envelope, \"supply_DB\" or \"return\"",
     "比較する場合には範囲、\"supply_DB\" か \"return\" のどれかを変えて書きます"},
    {"no mode", "該当なし"},
    {"{1}: {2} hours served, {3} hours no mode served",
     "{1}: {2} 時間は範囲内、{3} 時間はどのモードでも範囲外"},
    {"hours by month", "月別の時間"},
    {"{1}: a limit of {2} must be a number", "{1}: {2} の限界は数で書きます"},
    {"{1}: the lower limit of {2} lies above the upper one", "{1}: {2} の下限が上限より大きくなっています"},
    {"{1}: the dew-point limit", "{1}: 露点温度の限界"},
    {"{1}: the relative-humidity limit", "{1}: 相対湿度の限界"},
    {"modes: the supply dry bulb must be a number", "modes: 給気の乾球温度は数で書きます"},
    {"modes: the flow must be above 0 kg/h", "modes: 風量は 0 kg/h より大きくします"},
    {"modes: the minimum outdoor share must lie from 0 to 1", "modes: 最小外気率は 0 から 1 の間です"},
    {"modes: the direct efficiency must lie from 0 to 1", "modes: 直接気化冷却の効率は 0 から 1 の間です"},
    {"modes: the indirect effectiveness must lie from 0 to 1",
     "modes: 間接気化冷却の有効度は 0 から 1 の間です"},
    {"modes: the apparatus dew point must be a number", "modes: 装置露点温度は数で書きます"},
    {"modes: the bypass factor must lie from 0 to below 1", "modes: バイパスファクターは 0 以上 1 未満です"},
    {"modes: no mode to choose from", "modes: 選ぶモードがありません"},
    {"modes: a mode is named twice", "modes: 同じモードが二度書かれています"},
    {"outside {1}", "{1} の範囲外"},
    {"the outdoor air", "外気"},
    {"{1} ({2} h)", "{1}（{2} 時間）"},

    // Air-handling steps: the states they solve and why a step is refused.
    {"the first stream", "一つ目の空気"},
    {"the second stream", "二つ目の空気"},
    {"the exhaust air", "排気"},
    {"the entering air", "入口の空気"},
    {"the mixed air", "混合した空気"},
    {"the heated or cooled air", "加熱・冷却後の空気"},
    {"the air leaving the coil", "コイル出口の空気"},
    {"the apparatus dew point", "装置露点"},
    {"the humidified air", "加湿後の空気"},
    {"the adiabatic saturation", "断熱飽和の状態"},
    {"the supply air after recovery", "熱回収後の給気"},
    {"{1} holds no state of its entries: {2}", "{1}は入力を満たす状態になりません: {2}"},
    {"{1} is past saturation: {2}", "{1}は飽和を超えています: {2}"},
    {"{1} is not real air: {2}", "{1}は実在する空気ではありません: {2}"},
    {"step {1} ({2}): {3}", "{1} 番目の処理（{2}）: {3}"},
    {"{1} is not a finite number", "{1}が有限の数ではありません"},
    {"{1} {2} lies outside {3}", "{1} {2} は {3} の範囲外です"},
    {"{1} is negative", "{1}が負です"},
    {"{1} {2} is negative", "{1} {2} が負です"},
    {"{1} is 0: no air flows", "{1}が 0 です。空気が流れません"},
    {"{1} {2} lies below {3}, the least flow a step takes",
     "{1} {2} は処理の最小流量 {3} を下回ります"},
    {"the volume flow", "体積流量"},
    {"the entering flow", "入口の流量"},
    {"the entering flow is 0: no air flows", "入口の流量が 0 です。空気が流れません"},
    {"mixing: the first stream's flow", "混合: 一つ目の空気の流量"},
    {"mixing: the second stream's flow", "混合: 二つ目の空気の流量"},
    {"mixing: the fraction", "混合: 割合"},
    {"mixing: the volume fraction", "混合: 体積の割合"},
    {"mixing: both flows are 0", "混合: 二つの流量がどちらも 0 です"},
    {"mixing: a fraction of 0 leaves none of the entering air",
     "混合: 割合 0 では入口の空気が残りません"},
    {"mixing: the fraction {1} gives the second stream a flow of {2}, outside {3}",
     "混合: 割合 {1} では二つ目の空気の流量が {2} になり、{3} の範囲外です"},
    {"{1}; these streams mix into fog", "{1}。この二つの空気は混ざると霧になります"},
    {"sensible heating or cooling: the dry bulb", "顕熱の加熱・冷却: 乾球温度"},
    {"sensible heating or cooling: the power", "顕熱の加熱・冷却: 熱量"},
    {"sensible heating or cooling: the flow", "顕熱の加熱・冷却: 流量"},
    {"sensible cooling to {1} goes below the dew point {2}: the air would condense; use a "
     "cooling coil",
     "{1} までの顕熱冷却は露点 {2} を下回ります。空気が結露するので冷却コイルを使ってください"},
    {"sensible cooling by {1} goes below the dew point {2}: the air would condense; use a "
     "cooling coil",
     "{1} の顕熱冷却は露点 {2} を下回ります。空気が結露するので冷却コイルを使ってください"},
    {"cooling coil", "冷却コイル"},
    {"cooling coil: the apparatus dew point", "冷却コイル: 装置露点"},
    {"cooling coil: the bypass factor", "冷却コイル: バイパスファクター"},
    {"cooling coil: the apparatus dew point {1} lies above the entering dew point {2}: the coil "
     "cannot dry this air; cool it sensibly instead",
     "冷却コイル: 装置露点 {1} が入口の露点 {2} より高く、この空気は除湿できません。"
     "顕熱で冷却してください"},
    {"cooling coil: the leaving air ({1}) is not cooler than the entering air ({2})",
     "冷却コイル: 出口の空気（{1}）が入口の空気（{2}）より低温ではありません"},
    {"cooling coil: the leaving air is more humid than the entering air",
     "冷却コイル: 出口の空気が入口の空気より湿っています"},
    {"cooling coil: the coil line does not reach saturation above {1}",
     "冷却コイル: コイルの線が {1} より上で飽和に達しません"},
    {"steam humidifier", "蒸気加湿器"},
    {"steam humidifier: the humidity", "蒸気加湿器: 絶対湿度"},
    {"steam humidifier: the relative humidity", "蒸気加湿器: 相対湿度"},
    {"steam humidifier: the steam temperature", "蒸気加湿器: 蒸気の温度"},
    {"steam humidifier: the target humidity {1} lies below the entering {2}; a humidifier "
     "cannot dry the air",
     "蒸気加湿器: 目標の絶対湿度 {1} が入口の {2} より低く、加湿器では除湿できません"},
    {"steam humidifier: {1} lies past saturation", "蒸気加湿器: {1} は飽和を超えています"},
    {"steam humidifier: the target {1} lies below the entering {2}; a humidifier cannot dry "
     "the air",
     "蒸気加湿器: 目標 {1} が入口の {2} より低く、加湿器では除湿できません"},
    {"steam humidifier: no humidity reaches the target",
     "蒸気加湿器: 目標に届く絶対湿度がありません"},
    {"adiabatic humidifier", "気化式加湿器"},
    {"adiabatic humidifier: the saturation efficiency", "気化式加湿器: 飽和効率"},
    {"heat recovery: the sensible effectiveness", "熱回収: 顕熱効率"},
    {"heat recovery: the latent effectiveness", "熱回収: 潜熱効率"},
    {"heat recovery: the supply flow", "熱回収: 給気の流量"},
    {"heat recovery: the exhaust flow", "熱回収: 排気の流量"},
    {"{1}; it would condense on the exchanger", "{1}。熱交換器で結露します"},

    // Arithmetic faults, as the window shows them.
    {"Floating point division by zero.", "浮動小数点演算でゼロ除算が起きました。"},
    {"Floating point overflow.", "浮動小数点演算でオーバーフローが起きました。"},
    {"Invalid floating point operation.", "無効な浮動小数点演算が起きました。"},
    // Weather files.
    {"line {1}: a weather file's header needs {2} here",
     "{1} 行目: 気象データファイルのヘッダーのここには {2} が必要です"},
    {"line {1}: a weather record needs at least 10 fields, this one has {2}",
     "{1} 行目: 気象データの行には少なくとも 10 個のフィールドが必要ですが、この行は {2} 個です"},
    {"no such date and hour: {1}", "その日付と時刻はありません: {1}"},
    {"{1}: missing", "{1}: 欠測です"},
    {"{1} and {2}: missing", "{1} と {2}: 欠測です"},
    // The chart's zones and their files.
    {"zone “{1}”: ", "ゾーン「{1}」: "},
    {"{1}: {2} {3} is outside {4}", "{1}の {2} {3} は {4} の範囲にありません"},
    {"vertex {1}", "{1} 番目の頂点"},
    {"lower limit", "下限"},
    {"upper limit", "上限"},
    {"both axes are the same quantity ({1})", "軸が同じ量です ({1})"},
    {"a polygon's axes are two of DB, X, RH, H, WB", "多角形の軸は DB, X, RH, H, WB のどれかです"},
    {"a polygon has at least 3 vertices", "頂点は 3 つ以上です"},
    {"a vertex's value is not a number", "頂点の値が数ではありません"},
    {"the range of {1} is not a range", "{1} の範囲が正しくありません"},
    {"DB needs a lower and an upper limit", "DB の下限と上限が要ります"},
    {"a point lies off the chart", "線図の上にない点があります"},
    {"the zone has no extent on the chart", "線図の上に広がりがありません"},
    {"cannot read the zone file {1}: {2}", "ゾーンのファイル {1} を読めません: {2}"},
    {"{1} is not a number", "{1} は数ではありません"},
    {"“{1}”: ", "「{1}」: "},
    {"zone {1} is not an object", "{1} 番目のゾーンがオブジェクトではありません"},
    {"zone {1}", "ゾーン {1}"},
    {"name is a string", "name は文字列です"},
    {"give either points and axes or limits", "points と axes か limits のどちらか一方を書きます"},
    {"axes are two quantities, as [\"DB\", \"RH\"]", "axes は [\"DB\", \"RH\"] のような 2 つの量です"},
    {"the axes are two of DB, X, RH, H, WB", "axes の量は DB, X, RH, H, WB のどれかです"},
    {"points are [[a, b], ...]", "points は [[a, b], ...] です"},
    {"{1} vertices; a zone has at most {2}", "頂点が {1} あります。一つのゾーンの頂点は {2} までです"},
    {"{2} vertices up to “{1}”; a file has at most {3}",
     "「{1}」までの頂点が {2} あります。一つのファイルの頂点は {3} までです"},
    {"a vertex is [a, b]", "頂点は [a, b] です"},
    {"a vertex of “{1}”", "「{1}」の頂点"},
    {"limits are {\"DB\": [18, 27], ...}", "limits は {\"DB\": [18, 27], ...} です"},
    {"{1} is none of DB, X, RH, H, WB, DP", "{1} は DB, X, RH, H, WB, DP のどれでもありません"},
    {"{1} is [lower, upper] (null for an open side)", "{1} は [下限, 上限] です (開いた側は null)"},
    {"{2} of “{1}”", "「{1}」の {2}"},
    {"too large; a zone file has at most {1} bytes", "大きすぎます。ゾーンのファイルは {1} バイトまでです"},
    {"key \"{1}\" twice in {2}", "キー \"{1}\" が {2} に二つあります"},
    {"the top level", "最上位"},
    {"JSON error (byte {1})", "JSON の誤り ({1} バイト目)"},
    {"a JSON number is too large", "JSON の数が大きすぎます"},
    {"not of the form {\"zones\": [...]}", "{\"zones\": [...]} の形ではありません"},
    {"{1} zones; a file has at most {2}", "ゾーンが {1} あります。一つのファイルのゾーンは {2} までです"},
    // The built-in zones.
    {"TC 9.9 recommended", "TC 9.9 推奨"},
    {"Comfort zone, summer (0.5 clo)", "快適域 夏 (0.5 clo)"},
    {"Comfort zone, winter (1.0 clo)", "快適域 冬 (1.0 clo)"},
    // The statistics of a data set against the zones.
    {"Zone\tInside (rows)\tInside (hours)\tAbove, moister (rows)\tBelow, drier (rows)\t"
     "Colder (rows)\tWarmer (rows)\tInside (%)\n",
     "ゾーン\t内 (行)\t内 (時間)\t上 湿り (行)\t下 乾き (行)\t低温側 (行)\t高温側 (行)\t内の割合 (%)\n"},
    {"All", "全体"},
    {"Rows inside the zone (by month)", "ゾーン内の行 (月別)"},
    {"Jan", "1月"}, {"Feb", "2月"}, {"Mar", "3月"}, {"Apr", "4月"}, {"May", "5月"}, {"Jun", "6月"},
    {"Jul", "7月"}, {"Aug", "8月"}, {"Sep", "9月"}, {"Oct", "10月"}, {"Nov", "11月"}, {"Dec", "12月"},
    // The window and the chart.
    {"Could not read the data: %1 (%2)", "データを読み込めませんでした: %1 (%2)"},
    {"no such file", "ファイルがありません"},
    {"not a regular file", "通常のファイルではありません"},
    {"Could not save the picture: %1 (%2)", "画像を保存できませんでした: %1 (%2)"},
    {"the size is %1 to %2 pixels", "大きさは %1〜%2 ピクセルです"},
    {"the resolution is %1 to %2 dpi", "解像度は %1〜%2 dpi です"},
    {"%1 × %2 mm, text ×%3", "%1 × %2 mm、文字 ×%3"},
    {"cannot make the picture", "画像を作れません"},
    {"Could not print", "印刷できませんでした"},
    {"Process P0", "処理 P0"},
    {"Process P0→P%1", "処理 P0→P%1"},
    {"Data density [hours/cell]", "データの密度 [時間/セル]"},
    {"Data (%1 rows)", "データ (%1 行)"},
    {"Coil → ADP (apparatus dew point)", "コイル → ADP (装置露点)"},
    {"Room SHR line", "室内 SHR 線"},
    {"off the chart", "線図の範囲外"},
    {"outside the range shown (Reset range shows it)", "表示範囲外 (範囲をリセットで表示)"},
    {"The current state (DB %1, X %2) is %3", "現在の状態 (DB %1, X %2) は%3です"},
    {"Dry bulb DB [℃]", "乾球温度 DB [℃]"},
    {"Humidity ratio X [kg/kg']", "絶対湿度 X [kg/kg']"},
    {"Relative humidity RH [%]", "相対湿度 RH [%]"},
    {"Enthalpy H [%1]", "比エンタルピー H [%1]"},
    {"Room SHR %1", "室内 SHR %1"},
    {"Load a process", "プロセスを読込"},
    {"Save the process", "プロセスを保存"},
    {"Process", "プロセス"},
    {"Entering air", "入口の状態"},
    {"Air flow [%1]", "風量 [%1]"},
    {"Step", "工程"},
    {"Add step", "工程を追加"},
    {"Remove last", "最後を削除"},
    {"Load…", "読込…"},
    {"Save…", "保存…"},
    {"Copy table", "表をコピー"},
    {"Room DB", "室内 DB"},
    {"Room RH", "室内 RH"},
    {"Room SHR", "室内 SHR"},
    {"Current state (%1, follows the calculator)", "現在の状態 (%1、計算に追従)"},
    {"State %1 (fixed)", "状態 %1 (固定)"},
    {"Trail %1", "軌跡 %1"},
    {"The file's entering air (%1)", "ファイルの入口 (%1)"},
    {"The entering state is not real air", "入口の状態は実在の空気ではありません"},
    {"Room SHR is above 0 and at most 1", "室内 SHR は 0 より大きく 1 以下です"},
    {"Point", "点"},
    {"Flow[%1]", "風量[%1]"},
    {"Sensible[%1]", "顕熱[%1]"},
    {"Latent[%1]", "潜熱[%1]"},
    {"Total[%1]", "全熱[%1]"},
    {"Total[kcal/h]", "全熱[kcal/h]"},
    {"Total[ton]", "全熱[USRT]"},
    {"Water[%1]", "水分[%1]"},
    {"Air flow", "風量"},
    {"DB %1 %2, %3 %4", "DB %1 %2、%3 %4"},
    {"Entering: the file's state (%1)", "入口: ファイルの状態 (%1)"},
    {"Entering: the current state (%1), following each new calculation", "入口: 現在の状態 (%1)、新しい計算に追従します"},
    {"Entering: fixed at state %1 (%2)", "入口: 状態 %1 (%2) に固定"},
    {"The table is empty: the entering state chosen is gone", "表が空です: 選んだ入口の状態がもうありません"},
    {"0 entering", "0 入口"},
    {"Total", "合計"},
    {"PNG image (*.png)", "PNG 画像 (*.png)"},
    {"Save the psychrometric chart", "湿り空気線図を保存"},
    {"PNG image (*.png);;SVG image (*.svg);;PDF document (*.pdf)", "PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF 文書 (*.pdf)"},
    {"Size and resolution", "大きさと解像度"},
    {"Width (file pixels)", "幅 (ファイルのピクセル)"},
    {"Height (file pixels)", "高さ (ファイルのピクセル)"},
    {"Resolution", "解像度"},
    {"Printed size", "印刷の大きさ"},
    {"As on screen", "画面と同じ"},
    {"Report (grey lines, slanted enthalpy scale)", "報告書 (灰色の線、斜めのエンタルピー目盛)"},
    {"Style", "様式"},
    {"Data and zone statistics", "データとゾーンの集計"},
    {"Month", "月"},
    {"All months", "すべての月"},
    {"From hour", "開始時"},
    {" h", " 時"},
    {"To hour", "終了時"},
    {"to", "〜"},
    {"Rows and hours by zone", "ゾーンごとの行と時間"},
    {"Copy statistics", "集計をコピー"},
    {"Remove data", "データを外す"},
    {"Stop reading", "読み込みを中止"},
    {"Reading %1 %p%", "%1 を読み込み中 %p%"},
    {"%1: %2 rows", "%1: %2 行"},
    {" (%1 rows without a state left out: %2)", " (状態にならない %1 行を除外: %2)"},
    {", %1 hours a row", "、1 行 %1 時間"},
    {", no time column (1 hour a row)", "、時刻の列なし (1 行 1 時間)"},
    {", times unreadable (1 hour a row: %1)", "、時刻を読めません (1 行 1 時間: %1)"},
    {"No data (load with Data… on the toolbar or by dropping a file)", "データなし (ツールバーの「データ…」かファイルのドロップで読み込み)"},
    {"Zone", "ゾーン"},
    {"In\n(rows)", "内\n(行)"},
    {"In\n(hours)", "内\n(時間)"},
    {"Above\nmoister", "上\n湿り"},
    {"Below\ndrier", "下\n乾き"},
    {"Colder", "低温\n側"},
    {"Warmer", "高温\n側"},
    {"In\n%", "内\n%"},
    {"Trail ", "軌跡 "},
    {"Trail %1 (outside the range shown): ", "軌跡 %1 (表示範囲外): "},
    {"Cell: %1 hours, %2 rows  ", "セル: %1 時間, %2 行  "},
    {"Current state: ", "現在の状態: "},
    {"No state calculated yet", "計算した状態はまだありません"},
    {"Chart commands", "線図の操作"},
    {"Clear trail", "軌跡を消去"},
    {"Reset range", "範囲をリセット"},
    {"Copy", "コピー"},
    {"Print…", "印刷…"},
    {"Data…", "データ…"},
    {"Load from a file…", "ファイルから読み込む…"},
    {"Draw by clicking", "クリックで描く"},
    {"State at the pointer", "ポインタ位置の状態"},
    {"States under the pointer / double-click to calculate at its DB and X", "線図の上で状態を表示 / ダブルクリックで DB と X を入力して計算"},
    {"psychrometric chart.png", "湿り空気線図.png"},
    {"Data for the chart", "線図に載せるデータ"},
    {"CSV (*.csv *.txt *.tsv);;All files (*)", "CSV (*.csv *.txt *.tsv);;すべてのファイル (*)"},
    {"Zone file", "ゾーンのファイル"},
    {"JSON (*.json);;All files (*)", "JSON (*.json);;すべてのファイル (*)"},
    {"Drawn zone %1", "描いたゾーン %1"},
    {"all", "すべて"},
    {" (no time column)", " (時刻の列なし)"},
    {"cannot read the zone file %1: %2", "ゾーンのファイル %1 を読めません: %2"},
    {"%1 — calculating %2%", "%1 — 計算中 %2%"},
    {"Calculating %1%  Esc stops", "計算中 %1%　Esc で中止"},
    {"Not readable as a number", "数値として読み取れません"},
    {"Check for the latest version!", "最新バージョンをチェック！"},
    {"Units", "使用単位系"},
    {"Conv.", "従来"},
    {"SI", "SI単位"},
    {"Calculate", "計算実行"},
    {"All clear", "オールクリア"},
    {"Copy to the clipboard", "クリップボードにコピー"},
    {"Quit", "プログラム終了"},
    {"Settings", "設定変更"},
    {"Display", "画面表示"},
    {"Stay on top", "最上部に表示"},
    {"・Dry bulb DB[℃]:", "・乾球温度 DB[℃]："},
    {"・Rel. humidity RH[%]:", "・相対湿度 RH[%]："},
    {"・Hum. ratio X[kg/kg']:", "・絶対湿度 X[kg/kg']："},
    {"・Volume V[m^3/kg]:", "・比容積 V[m^3/kg]："},
    {"・Dry bulb DB[°F]:", "・乾球温度 DB[°F]："},
    {"・Hum. ratio W[lb/lb]:", "・絶対湿度 W[lb/lb]："},
    {"・Enthalpy H[Btu/lb]:", "・比ｴﾝﾀﾙﾋﾟ H[Btu/lb]："},
    {"・Wet bulb WB[°F]:", "・湿球温度 WB[°F]："},
    {"・Volume V[ft^3/lb]:", "・比容積 V[ft^3/lb]："},
    {"Enter two values (14.696psi)", "二つの状態値を入力(14.696psi)"},
    {"・Wet bulb WB[℃]:", "・湿球温度 WB[℃]："},
    {"Pressure, altitude", "全圧・標高"},
    {"Total pressure (400 to 1100 hPa) or altitude", "全圧（400～1100 hPa）または標高"},
    {"m (altitude)", "m（標高）"},
    {"ft (altitude)", "ft（標高）"},
    {"Total pressure ({1} to {2} psi) or altitude", "全圧（{1}～{2} psi）または標高"},
    {"Enter a total pressure from {1} to {2} {3} (altitude about {4} to {5} ft)", "全圧は {1}～{2} {3}（標高 約 {4}～{5} ft）の範囲で入力してください"},
    {"DP dew point (over water)  PV vapour pressure  μ saturation degree\nρ density of the moist air  X humidity ratio", "DP 露点温度（水上）  PV 水蒸気分圧  μ 飽和度\nρ 湿り空気の密度  X 絶対湿度"},
    {"Details (dew point, vapour pressure, saturation, density)", "詳細表示（露点・水蒸気分圧・飽和度・密度）"},
    {"Enter a total pressure from 400 to 1100 hPa (altitude about −698 to 7185 m)", "全圧は 400～1100 hPa（標高 約 −698～7185 m）の範囲で入力してください"},
    {"Vaporin message", "Vaporin ﾒｯｾｰｼﾞ"},
    {"Visit the home page?", "ﾎｰﾑﾍﾟｰｼﾞをﾁｪｯｸしますか？"},
    {"Could not open a browser.\nPlease open this address:\n", "ブラウザを開けませんでした。\n次のアドレスを開いてください：\n"},
    {"Mixing", "混合"},
    {"Other air's DB [%1]", "相手の DB [%1]"},
    {"Other air's RH [%1]", "相手の RH [%1]"},
    {"Entering side's flow share", "入口側の風量比"},
    {"Heating, cooling (sensible)", "加熱・冷却 (顕熱)"},
    {"Leaving DB [%1]", "出口 DB [%1]"},
    {"Cooling coil", "冷却コイル"},
    {"Bypass factor", "バイパスファクタ"},
    {"Steam humidifier", "蒸気加湿"},
    {"Leaving RH [%1]", "出口 RH [%1]"},
    {"Steam temperature [%1]", "蒸気温度 [%1]"},
    {"Evaporative humidifier", "気化加湿"},
    {"Saturation efficiency", "飽和効率"},
    {"Heat recovery", "熱回収"},
    {"Exhaust DB [%1]", "排気 DB [%1]"},
    {"Exhaust RH [%1]", "排気 RH [%1]"},
    {"Sensible effectiveness", "顕熱交換効率"},
    {"{1}: “{2}” is not a number", "{1}: 「{2}」は数値ではありません"},
    {"The table is empty: there is no entering state. Calculate a state "
     "or load a process file with its entering air",
     "表が空です: 入口の状態がありません。計算機で状態を計算するか、"
     "入口のあるプロセスのファイルを読み込んでください"},
    {": not readable as a process file", ": プロセスのファイルとして読めません"},
    {"File\t%1\nRows used\t%2 / %3 (rows without a state %4)\nMonths\t%5\n"
     "Hours\t%6 to %7 h\nInterval\t%8 hours a row%9\n\n",
     "ファイル\t%1\n使用した行\t%2 / %3 (状態にならない行 %4)\n月\t%5\n時刻\t%6〜%7 時\n"
     "間隔\t%8 時間 / 行%9\n\n"},
    {"Remove all zones", "すべて外す"},
    {"Psychrometric chart — Vaporin", "湿り空気線図 — Vaporin"},
    {"Psychrometric chart", "湿り空気線図"},
    {"Remove all", "すべて削除"},
    {"・Enthalpy H[kcal/kg]:", "・比ｴﾝﾀﾙﾋﾟ H[kcal/kg]："},
    {"・Enthalpy H[kJ/kg]:", "・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]："},
    {"Enter two values (760mmHg)", "二つの状態値を入力(760mmHg)"},
    {"Enter two values (101.325kPa)", "二つの状態値を入力(101.325kPa)"},
    {"Enter two values ", "二つの状態値を入力"},
    {"Enter only two values", "値は二つだけ入力してください"},
    {"Psychrometric chart (F2)", "湿り空気線図 (F2)"},
    {"The window's language, from its next start", "ウィンドウの言語（次の起動から）"},
    {"The language changes at the next start", "言語は次の起動から変わります"},
    {"Batch input format: csv, or epw for a weather file (default: a weather file is known by "
     "its first line)",
     "一括入力の形式: csv、または気象データファイルなら epw（既定: 気象データファイルは 1 行目で判別）"},
    {"Weather file fields carried to the output by name, after the time and the inputs: "
     "\"Wind Speed,Global Horizontal Radiation\"",
     "出力に残す気象データファイルの項目名（時刻と入力の後）: "
     "\"Wind Speed,Global Horizontal Radiation\""},
    {"{1}: rows without a station pressure ({2}) are solved at {3}, the pressure of the "
     "station's elevation, {4}",
     "{1}: 観測所の気圧がない行（{2} 行）は、観測所の標高 {4} の気圧 {3} で計算しました"},
    {"{1}: rows without a station pressure ({2}) are solved at {3}, at sea level: the "
     "station's elevation is not a number",
     "{1}: 観測所の気圧がない行（{2} 行）は、観測所の標高が数でないため海面の気圧 {3} で計算しました"},
    {"{1} to {2}", "{1}～{2}"},
    {"{1}: --columns is for CSV tables; a weather file is read by its fields",
     "{1}: --columns は CSV の表のためのものです。気象データファイルはその項目で読みます"},
    {"{1}: --keep names fields of weather files; this file is a CSV table",
     "{1}: --keep は気象データファイルの項目を指定します。このファイルは CSV の表です"},
    {"the air temperature must be a temperature above absolute zero",
     "空気温度は絶対零度より高い温度でなければなりません"},
    {"the mean radiant temperature must be a temperature above absolute zero",
     "平均放射温度は絶対零度より高い温度でなければなりません"},
    {"the air speed must be 0 m/s or more", "気流速度は 0 m/s 以上でなければなりません"},
    {"the vapour pressure must be 0 Pa or more", "水蒸気分圧は 0 Pa 以上でなければなりません"},
    {"the metabolic rate must be above 0 met", "代謝量は 0 met より大きくなければなりません"},
    {"the clothing insulation must be 0 clo or more", "着衣量は 0 clo 以上でなければなりません"},
    {"the external work must lie from 0 met to below the metabolic rate",
     "外部仕事は 0 met 以上、代謝量未満でなければなりません"},
    {"no comfort figures: {1}", "快適性の値はありません: {1}"},
    {"warning: outside the standard's ranges: {1}", "警告: 規格の適用範囲外です: {1}"},
    {"outside the standard's ranges: {1}", "規格の適用範囲外です: {1}"},
    {"the PMV limit must be above 0 and at most {1}",
     "PMV の限度は 0 より大きく {1} 以下にしてください"},
    {"the mean radiant temperature tr of a comfort zone must lie from {1} to {2} °C",
     "快適域の平均放射温度 tr は {1}〜{2} °C の範囲です"},
    {"warning: {1}: {2} of {3} rows have comfort figures with a warning; first at line {4}: {5}",
     "警告: {1}: {3} 行中 {2} 行の快適性の値に警告があります。最初は {4} 行目: {5}"},
    {"met (0.8 to 4 met)", "met（0.8〜4 met）"},
    {"clo (0 to 2 clo)", "clo（0〜2 clo）"},
    {"DB (10 to 30 °C)", "DB（10〜30 °C）"},
    {"tr (10 to 40 °C)", "tr（10〜40 °C）"},
    {"speed (0 to 1 m/s)", "気流速度（0〜1 m/s）"},
    {"PV (0 to 2,700 Pa)", "PV（0〜2,700 Pa）"},
    {"PMV (-2 to +2)", "PMV（-2〜+2）"},
    {"--adaptive reads one file at a time (see --help)",
     "--adaptive は一度に一つのファイルを読みます（--help を参照）"},
    {"{1}: the adaptive model needs a time column", "{1}: 適応モデルには時刻の列が必要です"},
    {"{1}: line {2}: earlier than the row before it; the adaptive model needs rows in time order",
     "{1}: {2} 行目: 前の行より前の時刻です。適応モデルには時刻順の行が必要です"},
    {"{1}: {2} h inside, {3} h too warm, {4} h too cold; {5} h without the days before them, {6} "
     "h outside the model's range, {7} h without a temperature",
     "{1}: 範囲内 {2} h、暑すぎ {3} h、寒すぎ {4} h。前の日数が足りない {5} h、モデルの範囲外 {6} h、"
     "温度のない {7} h"},
    {"Comfort", "快適性"},
    {"--class: 80 or 90 for ashrae, I, II or III for en",
     "--class: ashrae には 80 か 90、en には I, II, III のいずれか"},
    {"Mean radiant temperature [°C] (default: the dry bulb)", "平均放射温度 [°C]（既定: 乾球温度）"},
    {"Air speed [m/s] (default 0.1)", "気流速度 [m/s]（既定 0.1）"},
    {"Metabolic rate [met] (default 1.2)", "代謝量 [met]（既定 1.2）"},
    {"Clothing insulation [clo] (default 0.5)", "着衣量 [clo]（既定 0.5）"},
    {"External work [met] (default 0)", "外部仕事 [met]（既定 0）"},
    {"|PMV| at most this is comfortable (default 0.5)", "|PMV| がこの値以下なら快適（既定 0.5）"},
    {"The adaptive model over a batch file's days: ashrae (ASHRAE 55) or en (EN 16798-1)",
     "一括ファイルの日々に適応モデルを適用: ashrae（ASHRAE 55）または en（EN 16798-1）"},
    {"Adaptive limits: 80 or 90 (% acceptable, ashrae; default 80), I, II or III (en; default II)",
     "適応モデルの範囲: 80 か 90（満足率 %、ashrae。既定 80）、I, II, III（en。既定 II）"},
    {"ASHRAE 55's prevailing mean outdoor temperature over this many days, 7 to 30 (default 7)",
     "ASHRAE 55 の代表外気温度を平均する日数、7～30（既定 7）"},
    {"Adaptive: the indoor operative temperature [°C] of every row (default: a column named to, "
     "else the row's dry bulb)",
     "適応モデル: 各行の室内作用温度 [°C]（既定: to という列、なければその行の乾球温度）"},
    {"{1}: its columns differ from those of the files before it; run it on its own",
     "{1}: 列が前のファイルと違います。このファイルは単独で実行してください"},
    {"Solve every row of a CSV or weather file (- for stdin); files named after it are read in "
     "turn, with a file column",
     "CSV または気象データファイルの全行を計算（- で標準入力）。続けて名前を挙げたファイルも順に読み、"
     "file 列を付けます"},
    {"{1}: rows without a station pressure ({2}) are solved at {3}, the pressure given",
     "{1}: 観測所の気圧がない行（{2} 行）は、指定の気圧 {3} で計算しました"},
    {"{1}: the column \"{2}\" holds pressures, and a chain runs at one pressure: give it with "
     "--pressure or --altitude",
     "{1}: 列 \"{2}\" は気圧です。処理は一つの気圧で計算します: --pressure か --altitude で指定してください"},
    {"{1}: the column \"{2}\" is not read: every row runs at {3}, the pressure given",
     "{1}: 列 \"{2}\" は読みません。すべての行を指定の気圧 {3} で計算します"},
    {"{1}: missing, and the station's elevation, {2} m, gives none: {3}",
     "{1}: 値がなく、観測所の標高 {2} m からも気圧が求まりません: {3}"},
    {"{1}: --keep: no weather field is named \"{2}\"; the fields are {3}",
     "{1}: --keep: 気象データの項目 \"{2}\" はありません。項目は {3} です"},
    {", %1", "、%1"},
    {"PMV comfort zone…", "PMV の快適域…"},
    {"PMV comfort zone", "PMV の快適域"},
    {"CSV, weather data (*.csv *.txt *.tsv *.epw);;All files (*)",
     "CSV, 気象データ (*.csv *.txt *.tsv *.epw);;すべてのファイル (*)"},
    {"kind is pmv alone (the PMV comfort zone)", "kind は pmv だけです (PMV の快適域)"},
    {"a zone of kind pmv has no points, axes or limits", "kind pmv のゾーンに points, axes, limits は書きません"},
    {"Same as the dry bulb", "乾球温度と同じ"},
    {"Metabolic rate", "代謝量"},
    {"Clothing", "着衣量"},
    {"Air speed", "気流速度"},
    {"Mean radiant temperature", "平均放射温度"},
    {"|PMV| at most", "|PMV| の上限"},
    {"Dry bulb DB [°F]", "乾球温度 DB [°F]"},
    {"Humidity ratio W [gr/lb]", "絶対湿度 W [gr/lb]"},
    {"Wet bulb WB [%1]", "湿球温度 WB [%1]"},
    {"Specific volume V [%1]", "比容積 V [%1]"},
    {"Dew point DP [%1]", "露点温度 DP [%1]"},
    {"The chart's units: conventional (default), si (as --si) or ip: DB, WB and DP in degF, W in "
     "gr/lb, H in Btu/lb, V in ft3/lb",
     "線図の単位: conventional（既定）、si（--si と同じ）または ip: DB, WB, DP は °F、W は gr/lb、"
     "H は Btu/lb、V は ft3/lb"},
    // vaporin-chart.
    {"{1}: no such file", "{1}: ファイルがありません"},
    {"{1}: not a regular file", "{1}: 通常のファイルではありません"},
    {"{1}: cannot open", "{1}: 開けません"},
    {"--state: \"{1}\" is not NAME=VALUE with NAME one of DB RH X H WB V",
     "--state: \"{1}\" は NAME=VALUE（NAME は DB RH X H WB V のいずれか）ではありません"},
    {"--state: {1} and {2} name the same quantity", "--state: {1} と {2} は同じ量です"},
    {"not DB_MIN:DB_MAX,X_MIN:X_MAX", "DB_MIN:DB_MAX,X_MIN:X_MAX の形ではありません"},
    {"DB from -60 to 100 degC, at least 2 degC wide", "DB は -60～100 °C、幅は 2 °C 以上です"},
    {"X from 0 to 1 kg/kg', at least 0.001 kg/kg' wide", "X は 0～1 kg/kg'、幅は 0.001 kg/kg' 以上です"},
    {"-o {1}: the name must end in .svg, .png or .pdf", "-o {1}: 名前は .svg, .png, .pdf のどれかで終わります"},
    {"--size {1}: not WIDTHxHEIGHT", "--size {1}: WIDTHxHEIGHT の形ではありません"},
    {"--hours {1}: not FROM-TO with hours 0 to 23", "--hours {1}: 0～23 時の FROM-TO の形ではありません"},
    {"{1}: {2} rows give no state of air and are left out (first: {3})",
     "{1}: 状態にならない {2} 行を除きました（最初: {3}）"},
    {"--month and --hours need a time column in {1}", "--month と --hours には {1} に時刻の列が要ります"},
    {"{1}: no row could be drawn ({2} rows read, {3} give no state of air)",
     "{1}: 描ける行がありません（{2} 行を読み、{3} 行は状態になりません）"},
    {"--process: the last --state is not real air and cannot enter a process",
     "--process: 最後の --state は実在の空気ではなく、処理の入口になりません"},
    {"\"{1}\" is no built-in envelope; use one of {2} (or \"recommended\", \"A1\" to \"A4\"), "
     "or an object of limits",
     "\"{1}\" は組み込みの範囲ではありません。{2}（または \"recommended\"、\"A1\"～\"A4\"）のいずれか"
     "か、限界のオブジェクトを書きます"},
    {"an envelope must be an object of limits or the name of a built-in one",
     "範囲は限界のオブジェクトか、組み込みの範囲の名前で書きます"},
    {"\"units\" must be \"conventional\", \"si\" or \"ip\"",
     "\"units\" は \"conventional\"、\"si\"、\"ip\" のいずれかです"},
    {"\"H_unit\" {1} is not the enthalpy unit of \"units\" \"{2}\"",
     "\"H_unit\" {1} は \"units\" \"{2}\" のエンタルピーの単位ではありません"},
    {"Hours by operating mode", "運転モードごとの時間"},
    {"Modes…", "運転モード…"},
    {"Operating mode file", "運転モードのファイル"},
};
// clang-format on

}  // namespace

Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("ja") ? Language::kJapanese : Language::kEnglish;
  }
  return Language::kEnglish;
}

Language LanguageFromEnvironment() {
  return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

Language WindowLanguageFromEnvironment(const char* lcAll, const char* lcMessages,
                                       const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    const std::string_view name(value);
    // "C.UTF-8" names no language either.
    const bool unnamed = name == "C" || name == "POSIX" || name.starts_with("C.");
    return unnamed || name.starts_with("ja") ? Language::kJapanese : Language::kEnglish;
  }
  return Language::kJapanese;
}

Language WindowLanguageFromEnvironment() {
  return WindowLanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                       std::getenv("LANG"));
}

std::string_view LanguageName(Language language) {
  return language == Language::kJapanese ? "日本語" : "English";
}

std::string_view LanguageCode(Language language) {
  return language == Language::kJapanese ? "ja" : "en";
}

std::optional<Language> LanguageWithCode(std::string_view code) {
  if (code == "ja") return Language::kJapanese;
  if (code == "en") return Language::kEnglish;
  return std::nullopt;
}

void SetMessageLanguage(Language language) {
  runLanguage.store(language, std::memory_order_relaxed);
}

Language MessageLanguage() { return runLanguage.load(std::memory_order_relaxed); }

std::string_view Tr(std::string_view english) { return Tr(english, MessageLanguage()); }

std::string_view Tr(std::string_view english, Language language) {
  if (language != Language::kJapanese) return english;
  for (const CatalogueEntry& entry : kEntries) {
    if (entry.english == english) return entry.japanese;
  }
  return english;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(pattern.size() + 32);
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    // "{n}" with one digit n from 1.
    if (pattern[k] == '{' && k + 2 < pattern.size() && pattern[k + 2] == '}' &&
        pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[k + 1] - '1');
      if (n < arguments.size()) {
        text += *(arguments.begin() + n);
        k += 2;
        continue;
      }
    }
    text += pattern[k];
  }
  return text;
}

std::span<const CatalogueEntry> CatalogueEntries() { return kEntries; }

}  // namespace vaporin::text
