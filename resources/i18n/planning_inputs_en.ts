<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
    <context>
        <name>PlanningInputRules</name>
        <message>
            <source>輸入單方向尖峰小時需求流率</source>
            <translation>Enter Peak-Hour  Demand Flow Rate(Q)!</translation>
        </message>
        <message>
            <source>單方向尖峰小時需求流率範圍:0 ～ 99999(建議範圍:0 ～ 30000)</source>
            <translation>Peak-Hour  Demand Flow Rate(Q) Range:0 ～ 99999(Recommanded:0 ～ 30000)vph</translation>
        </message>
        <message>
            <source>輸入尖峰小時係數</source>
            <translation>Enter Peak-Hour Factor!</translation>
        </message>
        <message>
            <source>輸入尖峰15分鐘流率</source>
            <translation>Enter Peak-15min Flow Rate(q)!</translation>
        </message>
        <message>
            <source>大車比例範圍:0 ～ 20(%)</source>
            <translation>% of Heavy Vehicle(Pt) Range:0 ～ 20(%)</translation>
        </message>
        <message>
            <source>請輸入整數</source>
            <translation>% of Heavy Vehicle(Pt) must be positive interger!</translation>
        </message>
        <message>
            <source>輸入車道寬調整因子</source>
            <translation>Enter fw!</translation>
        </message>
        <message>
            <source>輸入車輛使用內車道比例</source>
            <translation>Enter % of Car in Inner Lane(r)!</translation>
        </message>
        <message>
            <source>車輛使用內車道比例範圍:0 ～ 100(%)</source>
            <translation>% of Car in Inner Lane(r) Range:0 ～ 100(%)</translation>
        </message>
        <message>
            <source>輸入雙向年平均日流量</source>
            <translation>Enter Design Annual Avg. Daily Traffic(ADT)!</translation>
        </message>
        <message>
            <source>雙向年平均日流量範圍:0 ～ 999999(vpd)</source>
            <translation>Design Annual Avg. Daily Traffic(ADT) Range:0 ～ 999999(vpd)</translation>
        </message>
        <message>
            <source>輸入設計小時流量係數</source>
            <translation>Enter K Factor(K)!</translation>
        </message>
        <message>
            <source>設計小時流量係數範圍:0.08 ～ 0.15</source>
            <translation>K Factor(K) Range:0.08 ～ 0.15</translation>
        </message>
        <message>
            <source>設計小時流量係數範圍:0.08 ～ 0.15 </source>
            <translation>K Factor(K) Range:0.08 ～ 0.15</translation>
        </message>
        <message>
            <source>輸入流量方向分佈係數</source>
            <translation>Enter D Factor(D)!</translation>
        </message>
        <message>
            <source>流量方向分佈係數範圍:0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)</source>
            <translation>D Factor(D) Range:0.5 ～ 0.65(Recommanded:0.55 ～ 0.65)</translation>
        </message>
        <message>
            <source>超過建議值域(0.55~0.65)，是否確定繼續?</source>
            <translation>Out of Recommandation(0.55~0.65),Continue?</translation>
        </message>
    </context>
</TS>
