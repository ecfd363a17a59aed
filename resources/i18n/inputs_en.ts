<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>InputRules</name>
    <message>
        <source>警告訊息視窗</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>輸入單方向尖峰小時需求流率</source>
        <translation>Enter Peak-Hour Flow Rate(Q)!</translation>
    </message>
    <message>
        <source>單方向尖峰小時需求流率範圍:0 ～ 99999(建議範圍:0~30000)</source>
        <translation>Peak-Hour Flow Rate(Q) Range:0~99999(Recommanded:0~30000 vph)</translation>
    </message>
    <message>
        <source>超過建議值域(0~30000)，是否確定繼續?</source>
        <translation>Out of Recommandation(0~30000),Continue?</translation>
    </message>
    <message>
        <source>輸入尖峰小時係數</source>
        <translation>Enter Peak-hour Factor!</translation>
    </message>
    <message>
        <source>尖峰小時係數範圍:0.25 ～ 1.00(建議範圍:0.75~1.00)</source>
        <translation>Peak-Hour Factor(PHF) Range:0.25 ～ 1.00(Recommanded:0.75~1.00)</translation>
    </message>
    <message>
        <source>超過建議值域(0.75~1.00)，是否確定繼續?</source>
        <translation>Out of Recommandation(0.75~1.00),Continue?</translation>
    </message>
    <message>
        <source>輸入尖峰15分鐘流率</source>
        <translation>Enter Peak-15min Flow Rate!</translation>
    </message>
    <message>
        <source>尖峰15分鐘流率範圍:0 ～ 399996(建議範圍:0~120000)</source>
        <translation>Peak-15min Flow Rate(q) Range:0 ～ 399996(Recommanded:0~120000)vph</translation>
    </message>
    <message>
        <source>超過建議值域(0~120000)，是否確定繼續?</source>
        <translation>Out of Recommandation(0~120000),Continue?</translation>
    </message>
    <message>
        <source>輸入車道數</source>
        <translation>Enter Number of Lanes(N)!</translation>
    </message>
    <message>
        <source>車道數範圍:1 ～ 6</source>
        <translation>No. of Lanes(N) Range:1 ～ 6</translation>
    </message>
    <message>
        <source>輸入大車之小客車當量</source>
        <translation>Enter PCE of Heavy Vehicle(E)!</translation>
    </message>
    <message>
        <source>大車之小客車當量範圍:1.0 ～ 10.0</source>
        <translation>PCE of Heavy Vehicle(E) Range:1.0 ～ 10.0</translation>
    </message>
    <message>
        <source>輸入車道寬</source>
        <translation>Enter Lane Width!</translation>
    </message>
    <message>
        <source>車道寬範圍:3.50 ～ 3.75(m)</source>
        <translation>Lane Width Range:3.50 ～ 3.75(m)</translation>
    </message>
    <message>
        <source>輸入大車比例</source>
        <translation>Enter % of Heavy Vehicle(Pt)!</translation>
    </message>
    <message>
        <source>大車比例範圍:0 ～ 100(%)</source>
        <translation>% of Heavy Vehicle(Pt) Range:0 ～ 100(%)</translation>
    </message>
    <message>
        <source>輸入車道寬調整因子</source>
        <translation>Enter fw !</translation>
    </message>
    <message>
        <source>車道寬調整因子範圍:0.01 ～ 1.00</source>
        <translation>fw Range:0.01 ～ 1.00</translation>
    </message>
    <message>
        <source>輸入車輛使用內車道流率比例</source>
        <translation>Enter % of Car in Inner Lane(r)!</translation>
    </message>
    <message>
        <source>車輛使用內車道流率比例範圍:0 ～ 100(%)</source>
        <translation>% of Car in Inner Lane(r) Range:0 ～ 100(%)</translation>
    </message>
    <message>
        <source>輸入重車調整因子</source>
        <translation>Enter fhv!</translation>
    </message>
    <message>
        <source>重車調整因子範圍:0.01 ～ 2.00</source>
        <translation>fhv Range:0.01 ～ 2.00</translation>
    </message>
    <message>
        <source>輸入路肩寬</source>
        <translation>Enter Lateral Clearance!</translation>
    </message>
    <message>
        <source>路肩寬範圍:0 ～ 3.75(m)</source>
        <translation>Lateral Clearance Range：0~3.75(m)</translation>
    </message>
    <message>
        <source>請輸入整數</source>
        <translation>% of Heavy Vehicle(Pt) Must be positive interger!</translation>
    </message>
</context>
</TS>
